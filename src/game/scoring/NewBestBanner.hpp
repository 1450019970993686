#pragma once
// Celebrates a new best score on the game-over popup: when the run ends above the best it
// started from, "NEW BEST!" takes the place of the score's caption and springs in, then
// beats gently while the popup is up; a run that did not beat it shows the best beside
// the score. Both wait for the popup's beat.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/EndBeat.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class NewBestBanner : public engine::Component {
public:
    engine::Ref<Scores> scores;
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::SceneObject> caption;
    /// Shown beside the score when the run did not beat the best: the best score.
    engine::Ref<engine::TextLabel> bestBeside;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    [[nodiscard]] bool celebrating() const { return celebrating_; }

private:
    void OnGameOver(bool);
    void showEnd();

    EndBeat beat_;

    bool celebrating_ = false;
};

} // namespace quorbel
