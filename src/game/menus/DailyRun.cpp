#include "game/menus/DailyRun.hpp"

#include "engine/core/saturating.hpp"
#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/DailyClock.hpp"

namespace quorbel {

// Before any start of the scene: the tray deals its first pieces in its own start.
void DailyRun::onCreate() {
    date_ = engine().system<DailyClock>().today();
    before_ = engine().random().state();
    engine().random().setSeed(daily::seedOf(date_));
}

void DailyRun::onDestroy() {
    engine().random().restore(before_);
}

void DailyRun::onEnable() {
    GameEvents::AddScores.subscribe<&DailyRun::OnAddScores>(*this);
    GameEvents::GameOver.subscribe<&DailyRun::OnGameOver>(*this);
}

void DailyRun::onDisable() {
    GameEvents::AddScores.unsubscribe<&DailyRun::OnAddScores>(*this);
    GameEvents::GameOver.unsubscribe<&DailyRun::OnGameOver>(*this);
}

void DailyRun::onStart() {
    engine::setActive(endPanel, false);
    if (engine::TextLabel* label = dateText.get()) label->setText(daily::formatDate(date_));
    showScore();
}

void DailyRun::showScore() {
    if (engine::TextLabel* label = scoreText.get())
        label->setText("SCORE " + std::to_string(score_));
}

void DailyRun::OnAddScores(std::int32_t points) {
    if (ended_) return;
    score_ = engine::saturatingAdd(score_, points);
    showScore();
}

void DailyRun::OnGameOver(bool) {
    if (ended_) return;
    ended_ = true;
    const bool firstTry = !daily::resultOf(engine().prefs(), date_);
    const daily::DayResult kept = daily::recordTry(engine().prefs(), date_, score_);
    if (engine::TextLabel* line = endLine.get()) {
        if (firstTry)
            line->setText("Today's score: " + std::to_string(kept.first) + ".");
        else
            line->setText("Today's score stays " + std::to_string(kept.first) + ", best " +
                          std::to_string(kept.best) + ".");
    }
    engine::setActive(endPanel, true);
}

void DailyRun::TryAgain() {
    engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

void DailyRun::BackToCalendar() {
    SfxManager::play(&SfxManager::Click);
    engine().loadScene(calendarScene);
}

} // namespace quorbel
