#include "game/scoring/BestScoreBar.hpp"

#include <string>

#include "game/economy/ShortNumber.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void BestScoreBar::onEnable() {
    GameEvents::UpdateBestScoreBar.subscribe<&BestScoreBar::UpdateBestScoreBar>(*this);
}

void BestScoreBar::onDisable() {
    GameEvents::UpdateBestScoreBar.unsubscribe<&BestScoreBar::UpdateBestScoreBar>(*this);
}

void BestScoreBar::UpdateBestScoreBar(std::int32_t currentScore, std::int32_t bestScore) {
    // No best score yet (a first run, or an unreadable file): nothing to measure against,
    // so the bar is empty.
    fillInImage->setFillAmount(
        bestScore == 0 ? 0.0f : static_cast<float>(currentScore) / static_cast<float>(bestScore));
    bestScoreText->setText(shortNumber(bestScore, kBestDigits));
}

} // namespace quorbel
