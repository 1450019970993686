#include "game/menus/DailyCalendar.hpp"

#include <array>

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/menus/DailyClock.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel {

void DailyCalendar::onStart() {
    static constexpr std::array<const char*, 12> months = {
        "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    const daily::Date today = engine().system<DailyClock>().today();
    const auto& prefs = engine().prefs();
    if (engine::TextLabel* label = monthText.get())
        label->setText(std::string(months.at(static_cast<std::size_t>(today.month - 1))) + " " +
                       std::to_string(today.year));
    const int streak = daily::streak(prefs, today);
    if (engine::TextLabel* label = streakText.get())
        label->setText("STREAK " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"));
    const auto played = daily::monthResults(prefs, today.year, today.month);
    const auto todays = played.find(today.day);
    if (engine::TextLabel* label = todayText.get())
        label->setText(todays == played.end()
                           ? "Today's puzzle is waiting."
                           : "Today: " + std::to_string(todays->second.first) + " points, best " +
                                 std::to_string(todays->second.best));
    if (engine::TextLabel* label = playLabel.get())
        label->setText(todays == played.end() ? "PLAY TODAY" : "PLAY AGAIN");

    const int offset = daily::weekday({today.year, today.month, 1});
    const int length = daily::daysInMonth(today.year, today.month);
    for (std::size_t i = 0; i < days.size(); ++i) {
        engine::Image* cell = days[i].get();
        if (!cell) continue;
        const int day = static_cast<int>(i) - offset + 1;
        const bool inMonth = day >= 1 && day <= length;
        cell->gameObject().setActive(inMonth);
        if (!inMonth) continue;
        const bool wasPlayed = played.contains(day);
        const bool isToday = day == today.day;
        cell->setSprite(isToday ? (wasPlayed ? todayPlayedSprite : todaySprite)
                                : (wasPlayed ? playedSprite : daySprite));
        if (auto* label = cell->gameObject().getComponentInChildren<engine::TextLabel>())
            label->setText(std::to_string(day));
    }
}

void DailyCalendar::Play() {
    engine().loadScene(gameScene);
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
