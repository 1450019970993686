// The daily puzzle through its real scenes: the main menu's DAILY button, the calendar and
// the day's run, played headless as a player would, on dates the test sets.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "app/trace.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/menus/DailyClock.hpp"
#include "game/menus/DailyRecord.hpp"
#include "game/menus/DailyRun.hpp"
#include "support/menu_fixture.hpp"

namespace {

using quorbel::daily::Date;
using testing_support::MenuFixture;

class DailyPuzzle : public MenuFixture {
protected:
    /// Starts the game on the data folder as it is, on that day, and opens the calendar from
    /// the main menu's DAILY button.
    void openCalendar(const Date& today, std::uint64_t seed = 12345) {
        restart(seed);
        engine().system<quorbel::DailyClock>().setDate(today);
        open("Splash");
        open("MainMenu");
        click("Canvas/Daily");
        step();
        ASSERT_EQ(scene(), "Daily");
    }
    void playToday() {
        click("Canvas/Play");
        step();
        ASSERT_EQ(scene(), "DailyGame");
    }
    /// The pieces the tray deals, as their shapes' asset paths, for the first trays.
    std::vector<std::string> dealt(int trays) {
        std::vector<std::string> shapes;
        auto& storage = component<quorbel::ShapeStorage>("Tray");
        for (int tray = 0; tray < trays; ++tray) {
            for (const auto& piece : storage.shapeList)
                shapes.push_back(piece->CurrentShapeData->assetPath());
            // Play the tray out, so that it deals again.
            for (int move = 0; move < 3; ++move)
                if (!playAMove()) return shapes;
        }
        return shapes;
    }
    /// Plays the day's run to its end with the greedy player; the run's score.
    int playToTheEnd() {
        int moves = 0;
        while (!object("LevelFailed").activeInHierarchy() && moves++ < 2000)
            if (!playAMove()) step();
        EXPECT_TRUE(object("LevelFailed").activeInHierarchy()) << "the run came to its end";
        return component<quorbel::DailyRun>("Level").score();
    }
    /// Puts a piece where the greedy player would not: its best place shifted by whole
    /// squares (106 canvas units) until the board takes it. False when no shift fits.
    bool playOffTheGreedyPlace() {
        quorbel::Grid* grid = quorbel::app::findBoard(engine());
        const auto best = grid ? quorbel::app::planDrag(*grid) : std::nullopt;
        if (!best) return false;
        testing_support::BasicPointer<MenuFixture> pointer(*this);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                if (dx == 0 && dy == 0) continue;
                quorbel::app::PlannedDrag off = *best;
                off.to = {best->to.x + 106.0f * static_cast<float>(dx),
                          best->to.y + 106.0f * static_cast<float>(dy)};
                pointer.press(pointer.canvasPoint(off.from));
                for (const auto& at : quorbel::app::dragPath(off, 10))
                    pointer.move(pointer.canvasPoint(at.at));
                pointer.release(pointer.canvasPoint(off.to));
                step(30);
                if (grid->occupiedMask().count() > 0) return true;
            }
        return false;
    }
    std::string text(const std::string& path) { return component<engine::TextLabel>(path).text(); }
    std::string sprite(const std::string& path) { return component<engine::Image>(path).sprite(); }
};

TEST_F(DailyPuzzle, TheDaysPiecesAreTheSameOnEveryRunOfThatDateAndOthersTheNextDay) {
    freshStart();
    const Date day{2027, 1, 4};
    openCalendar(day, 1);
    playToday();
    const auto first = dealt(3);
    ASSERT_EQ(first.size(), 9u);
    // Another run, another device's seed, the same date: the same pieces.
    openCalendar(day, 987654321);
    playToday();
    EXPECT_EQ(dealt(3), first);
    // The next day deals others.
    openCalendar(quorbel::daily::addDays(day, 1), 1);
    playToday();
    EXPECT_NE(dealt(3), first);
    EXPECT_EQ(errors(), "");
}

TEST_F(DailyPuzzle, TheDailyRunLeavesTheNormalGamesPiecesWhereTheyWere) {
    // The generator as the game leaves it for the puzzle with and without a daily run first.
    const auto gameStart = [&](bool daily) {
        freshStart();
        engine().system<quorbel::DailyClock>().setDate(Date{2027, 1, 4});
        open("Splash");
        if (daily) {
            open("DailyGame");
            playAMove();
            // Played again from its first piece: the scene goes and comes back.
            component<quorbel::DailyRun>("Level").TryAgain();
            step(2);
            EXPECT_EQ(scene(), "DailyGame");
            playAMove();
        }
        open("Game");
        std::vector<std::string> shapes;
        for (const auto& piece : component<quorbel::ShapeStorage>("Tray").shapeList)
            shapes.push_back(piece->CurrentShapeData->assetPath());
        const auto state = engine().random().state();
        shapes.push_back(std::to_string(state.state) + "/" + std::to_string(state.increment));
        return shapes;
    };
    EXPECT_EQ(gameStart(true), gameStart(false));
}

TEST_F(DailyPuzzle, TheCalendarMarksTheDaysPlayedAndTheStreakRunsAcrossAMonthUntilADayIsMissed) {
    freshStart();
    for (const Date day : {Date{2027, 1, 30}, Date{2027, 1, 31}, Date{2027, 2, 1}}) {
        openCalendar(day);
        playToday();
        playToTheEnd();
        click("LevelFailed/Panel/Levels");
        step();
        ASSERT_EQ(scene(), "Daily");
    }
    // 2027-02-01 is a Monday: the first cell of the calendar.
    EXPECT_EQ(text("Canvas/Month"), "FEBRUARY 2027");
    EXPECT_EQ(text("Canvas/Streak"), "STREAK 3 DAYS");
    EXPECT_EQ(sprite("Canvas/Calendar/Day1"), "ui/day-today-played.svg");
    EXPECT_EQ(sprite("Canvas/Calendar/Day2"), "ui/day-cell.svg");
    EXPECT_EQ(text("Canvas/Calendar/Day1/Label"), "1");
    EXPECT_FALSE(object("Canvas/Calendar/Day29").activeInHierarchy()) << "February has 28 days";
    EXPECT_EQ(text("Canvas/Play/Label"), "PLAY AGAIN");

    // January's view: the two days played, 2027-01-01 a Friday (the fifth cell).
    openCalendar(Date{2027, 1, 31});
    EXPECT_EQ(text("Canvas/Month"), "JANUARY 2027");
    EXPECT_FALSE(object("Canvas/Calendar/Day4").activeInHierarchy());
    EXPECT_EQ(text("Canvas/Calendar/Day5/Label"), "1");
    EXPECT_EQ(sprite("Canvas/Calendar/Day34"), "ui/day-played.svg");       // the 30th
    EXPECT_EQ(sprite("Canvas/Calendar/Day35"), "ui/day-today-played.svg"); // the 31st
    EXPECT_EQ(sprite("Canvas/Calendar/Day33"), "ui/day-cell.svg");

    // The next day, not played yet, keeps the streak; a missed day ends it.
    openCalendar(Date{2027, 2, 2});
    EXPECT_EQ(text("Canvas/Streak"), "STREAK 3 DAYS");
    EXPECT_EQ(sprite("Canvas/Calendar/Day2"), "ui/day-today.svg");
    EXPECT_EQ(text("Canvas/Today"), "Today's puzzle is waiting.");
    openCalendar(Date{2027, 2, 3});
    EXPECT_EQ(text("Canvas/Streak"), "STREAK 0 DAYS");
    playToday();
    playToTheEnd();
    click("LevelFailed/Panel/Levels");
    step();
    EXPECT_EQ(text("Canvas/Streak"), "STREAK 1 DAY");
    EXPECT_EQ(errors(), "");
}

TEST_F(DailyPuzzle, TheDaysFirstScoreIsKeptWhenItIsPlayedAgain) {
    freshStart();
    const Date day{2027, 3, 9};
    openCalendar(day);
    playToday();
    const int first = playToTheEnd();
    EXPECT_EQ(text("LevelFailed/Panel/Line"), "Today's score: " + std::to_string(first) + ".");
    // Another try, played differently: its first piece goes a few squares off where the
    // greedy player would put it.
    click("LevelFailed/Panel/TryAgain");
    step();
    ASSERT_EQ(scene(), "DailyGame");
    ASSERT_TRUE(playOffTheGreedyPlace());
    const int second = playToTheEnd();
    ASSERT_NE(second, first) << "the second try must differ to show which score is kept";
    const auto kept = quorbel::daily::resultOf(engine().prefs(), day);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->first, first);
    EXPECT_EQ(kept->best, std::max(first, second));
    EXPECT_EQ(text("LevelFailed/Panel/Line"), "Today's score stays " + std::to_string(first) +
                                                  ", best " + std::to_string(kept->best) + ".");
    // The normal game's best score and saved run are not the daily run's.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "run.json"));
    click("LevelFailed/Panel/Levels");
    step();
    EXPECT_EQ(text("Canvas/Today"),
              "Today: " + std::to_string(first) + " points, best " + std::to_string(kept->best));
}

TEST_F(DailyPuzzle, TheDeveloperWipeForgetsTheDaysPlayed) {
    freshStart(true);
    openCalendar(Date{2027, 1, 4});
    playToday();
    playToTheEnd();
    ASSERT_TRUE(engine().prefs().hasKey("Daily_202701"));
    restart(12345, true);
    engine().system<quorbel::DailyClock>().setDate(Date{2027, 1, 4});
    open("Splash");
    open("MainMenu");
    runner().tapKey(engine::Key::M);
    step(2);
    EXPECT_FALSE(engine().prefs().hasKey("Daily_202701"));
    click("Canvas/Daily");
    step();
    EXPECT_EQ(text("Canvas/Streak"), "STREAK 0 DAYS");
    EXPECT_EQ(text("Canvas/Today"), "Today's puzzle is waiting.");
}

TEST_F(DailyPuzzle, TheBackKeyLeadsFromTheDailyRunToTheCalendarAndOnToTheMenu) {
    freshStart();
    openCalendar(Date{2027, 1, 4});
    playToday();
    playAMove();
    runner().tapKey(engine::Key::Escape);
    step();
    EXPECT_TRUE(object("PauseMenu/Panel").activeInHierarchy());
    click("PauseMenu/Panel/LevelsButton");
    step();
    EXPECT_EQ(scene(), "Daily");
    runner().tapKey(engine::Key::Escape);
    step(2);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(DailyPuzzle, ADailyRunRecordedAsAScriptReplaysToTheSameTraceWhateverTheSeed) {
    // The greedy player's game of the day, written as a script that names its date.
    freshStart();
    engine().system<quorbel::DailyClock>().setDate(Date{2027, 1, 4});
    std::ostringstream moves;
    quorbel::app::autoplay(engine(), 1, "DailyGame", &moves);
    const std::string script = "date 2027-01-04\n" + moves.str() + "snapshot\n";

    const auto replayed = [&](std::uint64_t seed, const std::string& text) {
        restart(seed);
        engine().prefs().deleteAll();
        const quorbel::app::ScriptParse parse = quorbel::app::parseScript(text, "daily.txt");
        EXPECT_EQ(parse.error, "");
        quorbel::app::useReplayClock(engine());
        if (parse.date) engine().system<quorbel::DailyClock>().setDate(parse.date);
        std::ostringstream out;
        {
            quorbel::app::Trace trace(engine(), out);
            EXPECT_TRUE(load(*parse.scene));
            EXPECT_EQ(
                quorbel::app::playScript(engine(), parse.commands, "daily.txt", &trace, std::cerr),
                0);
        }
        return out.str();
    };
    const std::string once = replayed(7, script);
    EXPECT_EQ(replayed(99, script), once);
    // The score the trace shows is the one the day keeps.
    const auto kept = quorbel::daily::resultOf(engine().prefs(), Date{2027, 1, 4});
    ASSERT_TRUE(kept);
    EXPECT_NE(once.find("\"key\":\"Daily_202701\""), std::string::npos);
    EXPECT_NE(once.find("4=" + std::to_string(kept->first) + "/"), std::string::npos);
    // Another date deals other pieces: the same moves play out otherwise.
    std::string otherDay = script;
    otherDay.replace(0, 15, "date 2027-01-05");
    EXPECT_NE(replayed(7, otherDay), once);
}

} // namespace
