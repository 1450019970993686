#pragma once
// The tap mini-game's play: each press of A scores 5 with a tap sound and 15 ends the
// game. It shows the score and the wallet's balance and keeps the best score
// (keys::kTapBestScore).
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class playChung : public engine::Component {
public:
    std::int32_t scoreValue = 0;
    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::TextLabel> scoreText2;
    engine::Ref<engine::TextLabel> balanceLabel;
    std::int32_t playerScore = 0;
    std::int32_t balance = 0;

    [[nodiscard]] std::int32_t score() const { return scoreValue; }
    [[nodiscard]] std::int32_t shownScore() const { return playerScore; }

    void onStart() override;
    void onUpdate() override;

private:
    /// Stores `score` as the best score when it is at least the stored one.
    void keepBest(std::int32_t score);
    /// The game is over: its sound, the stopped time and the panel happen once.
    bool over_ = false;
};

} // namespace quorbel
