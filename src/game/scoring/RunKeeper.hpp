#pragma once
// Keeps the puzzle's run across sessions: after every placed piece it saves the run (see
// RunSaves), game over forgets it, and a Game scene opened to continue puts the saved
// run back on its first frame, after every start has run: the board, the tray, the
// score, the theme and the random generator stand as they stood, so play goes on as if
// it had never stopped. A scene opened any other way is a fresh run and forgets the
// saved one.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "game/board/Grid.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class RunKeeper : public engine::Component {
public:
    engine::Ref<Grid> grid;
    engine::Ref<ShapeStorage> shapeStorage;
    engine::Ref<Scores> scores;
    engine::Ref<SquareTextureData> squareTextureData;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    /// The run as it stands.
    [[nodiscard]] SavedRun capture() const;
    /// Why a run does not fit this scene (a piece of a shape the tray does not deal, a colour
    /// outside the theme's cycle); nothing when it fits.
    [[nodiscard]] std::optional<std::string> misfit(const SavedRun& run) const;
    /// Puts a run back; false (and nothing changed) when it does not fit this scene.
    bool restore(const SavedRun& run);
    /// Whether this scene continued a saved run.
    [[nodiscard]] bool continued() const { return continued_; }

private:
    void OnDrop();
    void OnScores(std::int32_t points);
    void OnGameOver(bool);
    [[nodiscard]] const engine::Ref<ShapeData>* shapeNamed(const std::string& path) const;

    bool continuing_ = false;
    bool continued_ = false;
    bool moved_ = false;
    bool over_ = false;
};

} // namespace quorbel
