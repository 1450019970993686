// When the browser page steps the game: every animation frame while anything moves, asleep
// once the screen is still, nothing while hidden, every frame for a recording.
#include "platform/web/page_frames.hpp"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::sdl::IdleGate;
using engine::web::PageFrames;
using Kind = PageFrames::Kind;

constexpr PageFrames::Frame kStill{};
constexpr PageFrames::Frame kInput{.input = true};
constexpr PageFrames::Frame kChanged{.changed = true};

struct Case {
    const char* name;
    bool recording;
    std::vector<PageFrames::Frame> frames;
    std::optional<double> untilWork;
    PageFrames::Next next;
};

TEST(PageFrames, SleepsOnlyOnAStillScreenAndNoLongerThanTheWorkDue) {
    const std::vector<Case> cases = {
        {"the first frame", false, {}, std::nullopt, {}},
        {"still, but not for long enough", false, {kStill, kStill}, std::nullopt, {}},
        {"still, nothing due",
         false,
         {kStill, kStill, kStill},
         std::nullopt,
         {Kind::Sleep, IdleGate::kLongestWait}},
        {"still, work due soon", false, {kStill, kStill, kStill}, 0.1, {Kind::Sleep, 0.1}},
        {"still, work due later",
         false,
         {kStill, kStill, kStill},
         30.0,
         {Kind::Sleep, IdleGate::kLongestWait}},
        {"still, work due within a frame", false, {kStill, kStill, kStill}, 0.01, {}},
        {"still, work due now", false, {kStill, kStill, kStill}, 0.0, {}},
        {"input starts the count again", false, {kStill, kStill, kStill, kInput, kStill}, {}, {}},
        {"a change starts the count again",
         false,
         {kStill, kStill, kStill, kStill, kChanged, kStill, kStill},
         std::nullopt,
         {}},
        {"quiet again after a change",
         false,
         {kChanged, kStill, kStill, kStill},
         std::nullopt,
         {Kind::Sleep, IdleGate::kLongestWait}},
        {"a recording steps every frame",
         true,
         {kStill, kStill, kStill, kStill, kStill},
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageFrames frames(!c.recording);
        for (const PageFrames::Frame& f : c.frames)
            frames.frameEnded(f);
        EXPECT_EQ(frames.next(c.untilWork), c.next);
    }
}

TEST(PageFrames, AHiddenPageAsksForNoFrameAndDrawsAgainWhenShown) {
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "playing");
        PageFrames frames(!recording);
        frames.frameEnded(kChanged);
        frames.setHidden(true);
        EXPECT_TRUE(frames.hidden());
        EXPECT_EQ(frames.next(0.0), (PageFrames::Next{Kind::Hidden, 0}));
        for (int i = 0; i < 5; ++i)
            frames.frameEnded(kStill);
        EXPECT_EQ(frames.next(std::nullopt).kind, Kind::Hidden);

        frames.setHidden(false);
        EXPECT_FALSE(frames.hidden());
        EXPECT_EQ(frames.next(std::nullopt), PageFrames::Next{}) << "the page draws again first";
        for (int i = 0; i < IdleGate::kQuietFrames; ++i)
            frames.frameEnded(kStill);
        EXPECT_EQ(frames.next(std::nullopt).kind, recording ? Kind::NextFrame : Kind::Sleep);
    }
}

} // namespace
