#pragma once
// Celebrates a new best score on the game-over popup: when the run ends above the best it
// started from, "NEW BEST!" takes the place of the score's caption and springs in, then
// beats gently while the popup is up.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class NewBestBanner : public engine::Component {
public:
    engine::Ref<Scores> scores;
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::SceneObject> caption;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] bool celebrating() const { return celebrating_; }

private:
    void OnGameOver(bool);

    bool celebrating_ = false;
};

} // namespace quorbel
