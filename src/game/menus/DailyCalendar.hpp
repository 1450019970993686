#pragma once
// The daily puzzle's screen: this month's calendar with the days played marked and today
// ringed, the streak of consecutive days played, today's score and best, and the button
// that plays today's puzzle.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class DailyCalendar : public engine::Component {
public:
    engine::Ref<engine::TextLabel> monthText;  ///< "JANUARY 2027"
    engine::Ref<engine::TextLabel> streakText; ///< "STREAK 3 DAYS"
    engine::Ref<engine::TextLabel> todayText;  ///< today's score, or that it is still to play
    engine::Ref<engine::TextLabel> playLabel;  ///< PLAY TODAY, or PLAY AGAIN once played
    /// The calendar's 42 cells, six weeks from Monday; each has a `Label` child.
    std::vector<engine::Ref<engine::Image>> days;
    std::string daySprite = "ui/day-cell.svg";
    std::string playedSprite = "ui/day-played.svg";
    std::string todaySprite = "ui/day-today.svg";
    std::string todayPlayedSprite = "ui/day-today-played.svg";
    std::string gameScene = "DailyGame";

    void onStart() override;

    void Play();
};

} // namespace quorbel
