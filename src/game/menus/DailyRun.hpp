#pragma once
// The daily puzzle's run: the tray deals from the day's seed (the same pieces for every
// player on that date), the score shows as it is made, and at the end of the run the try
// is kept in the calendar (the day's first score stays its score; a better try raises only
// the day's best). The shared random generator is put back as it was when the scene goes,
// so the daily run neither reads nor moves the normal game's pieces. The normal run and
// best score are not touched: this scene has no run keeper and no score keeper.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel {

class DailyRun : public engine::Component {
public:
    engine::Ref<engine::TextLabel> scoreText; ///< "SCORE 40"
    engine::Ref<engine::TextLabel> dateText;  ///< "2027-01-04"
    engine::Ref<engine::SceneObject> endPanel;
    engine::Ref<engine::TextLabel> endLine; ///< the day's score and best, in words
    /// Where the run's way out leads: the calendar.
    std::string calendarScene = "Daily";

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    /// The day's puzzle again from its first piece.
    void TryAgain();
    void BackToCalendar();

    [[nodiscard]] std::int32_t score() const { return score_; }
    [[nodiscard]] const daily::Date& date() const { return date_; }

private:
    void OnAddScores(std::int32_t points);
    void OnGameOver(bool);
    void showScore();

    daily::Date date_;
    engine::Random::State before_;
    std::int32_t score_ = 0;
    bool ended_ = false;
};

} // namespace quorbel
