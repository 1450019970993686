// Recording a session as it is played: the script's head, one line a frame of input with
// the still frames between compressed, and a recorded session of the real game that
// replays headless to the same trace, to the byte, on a screen whose pixels do not fall
// on canvas units.
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "app/session_recorder.hpp"
#include "app/trace.hpp"
#include "engine/services/ads.hpp"
#include "engine/ui/event_system.hpp"
#include "support/engine_fixture.hpp"
#include "support/first_difference.hpp"
#include "support/game_harness.hpp"

namespace quorbel::app {
namespace {

using engine::Key;
using engine::Vec2;

class Recording : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        asset("config/ads.json", R"({"interstitialUnitId": "i", "rewardedUnitId": "r",
            "fillRate": 1, "loadSeconds": 0, "rewardedCloseAfterSeconds": 1})");
        scene("Main", "[]");
        buildList(R"(["Main"])");
        load("Main");
    }
};

TEST_F(Recording, EachFrameOfInputIsALineAndStillFramesAreCounted) {
    std::ostringstream out;
    {
        SessionRecorder recorder(engine(), out, {1234, "Main", "first line\nsecond line"});
        recorder.setScreen({540, 960}); // 2 canvas units a pixel, the middle at (270, 480)
        step(3);
        recorder.press({100, 200});
        step();
        recorder.move({120, 200}); // several in one frame, as SDL may deliver them
        recorder.move({170, 230});
        recorder.release({170, 230});
        step();
        recorder.key(Key::A, true);
        EXPECT_FALSE(recorder.closeAd()) << "no ad is shown: nothing happens, nothing is written";
        step(2);
        recorder.key(Key::A, false);
        step();
        recorder.setScreen(
            {600, 1000}); // a resize between inputs takes no frame; (300, 500) is the middle
        step(2);
        recorder.press({300, 500});
        recorder.setScreen({540, 960}); // after an input it shares the input's line
        step(2);
    } // the destructor writes the last frames
    EXPECT_EQ(out.str(), "# first line\n"
                         "# second line\n"
                         "seed 1234\n"
                         "scene Main\n"
                         "screen 540 960\n"
                         "frames 3\n"
                         "press -340 560\n"
                         "move -300 560; move -200 500; release -200 500\n"
                         "key A down\n"
                         "frames 1\n"
                         "key A up\n"
                         "screen 600 1000\n"
                         "frames 2\n"
                         "press 0 0; screen 540 960\n"
                         "frames 1\n");
}

TEST_F(Recording, FinishingTwiceWritesTheEndOnce) {
    std::ostringstream out;
    SessionRecorder recorder(engine(), out, {7, "Main", ""});
    step(5);
    recorder.finish();
    recorder.finish();
    step(2);
    recorder.key(Key::Space, true);
    recorder.finish(); // the session ended before a frame took the key: it is left out
    EXPECT_EQ(out.str(), "seed 7\nscene Main\nframes 5\nframes 2\n");
}

TEST_F(Recording, ASnapshotComesAfterTheFramesRunAndBeforeTheNextFramesInput) {
    std::ostringstream out;
    SessionRecorder recorder(engine(), out, {5, "Main", ""});
    recorder.key(Key::A, true);
    step(2);
    recorder.key(Key::A, false); // the next frame's
    recorder.snapshot();
    step();
    recorder.snapshot();
    recorder.finish();
    EXPECT_EQ(out.str(), "seed 5\nscene Main\n"
                         "key A down\nframes 1\nsnapshot\n"
                         "key A up\nsnapshot\n");
}

TEST_F(Recording, APointOffTheScriptsGridIsRecordedAtTheNearestPointOnIt) {
    std::ostringstream out;
    SessionRecorder recorder(engine(), out, {1, "Main", ""});
    recorder.setScreen({533, 947});
    recorder.press({101.37f, 200.61f});
    step();
    recorder.finish();
    const ScriptParse parsed = parseScript(out.str(), "r.txt");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    const ScriptCommand& press = parsed.commands[1];
    ASSERT_EQ(press.kind, ScriptCommand::Kind::Press);
    // Within a hundredth of a canvas unit; RecordedGame shows the game got that very point.
    const Vec2 replayed = screenOfCanvas(engine(), press.x, press.y);
    EXPECT_NEAR(replayed.x, 101.37f, 0.01f);
    EXPECT_NEAR(replayed.y, 200.61f, 0.01f);
    EXPECT_TRUE(engine().system<engine::EventSystem>().isPressed());
}

TEST_F(Recording, TheAdClosedByThePlayerIsRecordedAndAReplayClosesItToo) {
    engine::Ads& ads = engine().system<engine::Ads>();
    auto showAd = [&] {
        auto ad = std::make_unique<engine::InterstitialAd>(ads, "i");
        ad->load();
        step(2);
        ad->show();
        EXPECT_TRUE(ads.isShowing());
        return ad;
    };
    std::ostringstream out;
    SessionRecorder recorder(engine(), out, {1, "Main", ""});
    const auto first = showAd();
    EXPECT_TRUE(recorder.closeAd());
    EXPECT_FALSE(ads.isShowing());
    step();
    recorder.finish();
    EXPECT_EQ(out.str(), "seed 1\nscene Main\nframes 2\nclose-ad\n");

    const auto second = showAd();
    const ScriptParse parsed = parseScript("close-ad\n", "a.txt");
    std::ostringstream errors;
    ASSERT_EQ(playScript(engine(), parsed.commands, "a.txt", nullptr, errors), 0);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(second->state(), engine::AdState::Closed);
}

TEST_F(Recording, TheGameLeavingTheScreenIsRecordedAndAReplayCallsTheGestureOffToo) {
    auto& pointer = engine().system<engine::EventSystem>();
    std::ostringstream out;
    {
        SessionRecorder recorder(engine(), out, {1, "Main", ""});
        recorder.press({540, 960});
        step();
        recorder.move({560, 900});
        engine().wentToBackground.raise(); // the window says so between frames
        EXPECT_FALSE(pointer.isPressed()) << "the gesture is called off at once";
        step();
    }
    EXPECT_EQ(out.str(), "seed 1\nscene Main\npress 0 0\nmove 20 60; background\n");

    const ScriptParse parsed = parseScript("press 0 0\nmove 20 60; background\n", "b.txt");
    ASSERT_EQ(parsed.error, "");
    std::ostringstream errors;
    ASSERT_EQ(playScript(engine(), parsed.commands, "b.txt", nullptr, errors), 0);
    EXPECT_FALSE(pointer.isPressed()) << "the replay calls it off too";
}

/// The real game, recorded as a player plays it, and replayed in another engine.
class RecordedGame : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 77;

    // The game keeps singletons and events of its own: one engine at a time.
    std::optional<testing_support::GameHarness> played{kSeed};
    std::ostringstream script, playedTrace;

    Vec2 screenOf(Vec2 canvas) { return screenOfCanvas(played->engine(), canvas.x, canvas.y); }

    /// The replay of the script in a fresh engine; the engine that played is gone by then.
    std::string replay() {
        played.reset();
        ScriptParse parsed = parseScript(script.str(), "recorded.txt");
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.seed, kSeed);
        testing_support::GameHarness again(parsed.seed.value_or(0));
        std::ostringstream trace;
        useReplayClock(again.engine());
        {
            Trace tracer(again.engine(), trace);
            EXPECT_TRUE(again.load(parsed.scene.value_or("")));
            std::ostringstream errors;
            EXPECT_EQ(playScript(again.engine(), parsed.commands, "recorded.txt", &tracer, errors),
                      0)
                << errors.str();
        }
        return trace.str();
    }
};

TEST_F(RecordedGame, ReplaysToTheSameTrace) {
    engine::Engine& game = played->engine();
    useReplayClock(game);
    int cleared = 0, drags = 0;
    {
        // Both go before the engine that played does.
        SessionRecorder recorder(game, script, {kSeed, "Game", "a test session"});
        recorder.setScreen({533, 947}); // pixels fall between canvas units
        Trace tracer(game, playedTrace);
        ASSERT_TRUE(played->load("Game"));
        played->step(2);
        Grid* grid = findBoard(game);
        ASSERT_NE(grid, nullptr);
        // Greedy drags, a fraction of a pixel off, until a line has been cleared twice.
        const Vec2 off{0.37f, -0.21f};
        for (; drags < 40 && cleared < 2; ++drags) {
            const auto plan = planDrag(*grid);
            ASSERT_TRUE(plan) << "the greedy player is stuck after " << drags << " drags";
            const int before = grid->occupiedMask().count();
            recorder.press(screenOf(plan->from) + off);
            played->step();
            for (int i = 1; i <= 4; ++i) {
                recorder.move(screenOf(plan->from +
                                       (plan->to - plan->from) * (0.25f * static_cast<float>(i))) +
                              off);
                played->step();
            }
            recorder.release(screenOf(plan->to) + off);
            played->step(3);
            if (grid->occupiedMask().count() <= before) ++cleared;
        }
        // A whole flick in one frame, a key tapped and held, and a drag still going on.
        const auto plan = planDrag(*grid);
        ASSERT_TRUE(plan);
        recorder.press(screenOf(plan->from));
        recorder.move(screenOf(plan->from + Vec2{0, 200}));
        recorder.release(screenOf(plan->from + Vec2{0, 400}));
        played->step(4);
        recorder.key(Key::Escape, true);
        played->step();
        recorder.key(Key::Escape, false);
        played->step();
        recorder.press(screenOf(plan->from) + off);
        played->step();
        recorder.move(screenOf(plan->from + Vec2{123.4f, 456.7f}) + off);
        played->step();
        recorder.move(screenOf(plan->from + Vec2{200.1f, 700.3f}) + off);
        played->step(2);
        recorder.snapshot(); // the same moment in both traces, a piece in mid-drag
        tracer.write({{"type", "snapshot"}, {"scene", snapshot(game)}});
        recorder.finish();
    }
    EXPECT_EQ(cleared, 2) << "after " << drags << " drags";
    EXPECT_NE(script.str().find("; release"), std::string::npos) << script.str();
    EXPECT_EQ(played->errors(), "");

    const std::string replayed = replay();
    EXPECT_NE(playedTrace.str().find("\"AddScores\""), std::string::npos);
    EXPECT_EQ(testing_support::firstDifference(playedTrace.str(), replayed), "");
}

} // namespace
} // namespace quorbel::app
