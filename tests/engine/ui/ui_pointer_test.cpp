// Pointer events: presses, drags and clicks reach the right handlers in the right order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/event_system.hpp"
#include "support/engine_fixture.hpp"
#include "support/pointer.hpp"
#include "support/test_types.hpp"

namespace {

using engine::Vec2;
using testing_support::DragProbe;
using testing_support::EngineFixture;
using testing_support::Journal;
using testing_support::Pointer;

// On the default 1080 x 1920 screen, canvas (x, y) is screen (540 + x, 960 - y):
//   Piece (drags) with Cell (clicks) at screen (540, 1560); Plain (clicks) at (540, 560);
//   Both (clicks and drags) at (840, 560); Faulty (two click probes, one failing) at
//   (240, 560); Board (no handler) everywhere else.
constexpr std::string_view kScene = R"([
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Board", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image"}]},
    {"name": "Piece", "rect": {"anchoredPosition": [0, -600], "size": [200, 200]},
     "components": [{"type": "Image"}, {"type": "DragProbe"}], "children": [
      {"name": "Cell", "rect": {"size": [50, 50]},
       "components": [{"type": "Image"}, {"type": "ClickProbe"}]}]},
    {"name": "Plain", "rect": {"anchoredPosition": [0, 400], "size": [200, 200]},
     "components": [{"type": "Image"}, {"type": "ClickProbe"}]},
    {"name": "Both", "rect": {"anchoredPosition": [300, 400], "size": [200, 200]},
     "components": [{"type": "Image"}, {"type": "ClickProbe"}, {"type": "DragProbe"}]},
    {"name": "Faulty", "rect": {"anchoredPosition": [-300, 400], "size": [200, 200]},
     "components": [{"type": "Image"}, {"type": "ClickProbe", "fields": {"fail": true}},
                    {"type": "ClickProbe"}]}]}
])";

class Pointers : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", kScene);
        load("Main");
        step();
        take();
    }
    Pointer pointer{*this};
};

class DragSequence : public Pointers, public ::testing::WithParamInterface<bool> {};

TEST_P(DragSequence, BeginsOnceThenFollowsEveryMoveAndEndsAtTheRelease) {
    const std::vector<Vec2> moves = {{590, 1510}, {640, 1460}, {690, 1410}, {740, 1360}};
    if (GetParam()) { // everything queued before one frame: dispatched in order all the same
        auto& events = engine().system<engine::EventSystem>();
        events.press({540, 1560});
        for (Vec2 m : moves)
            events.move(m);
        events.release(moves.back());
        step();
    } else {
        pointer.drag({540, 1560}, {740, 1360}, 4);
    }
    // Down and up go to the cell under the finger, the drag to the piece above it.
    EXPECT_EQ(take(), (Journal{"Cell.onPointerDown 540,1560", "Piece.onBeginDrag 590,1510",
                               "Piece.onDrag 590,1510", "Piece.onDrag 640,1460",
                               "Piece.onDrag 690,1410", "Piece.onDrag 740,1360",
                               "Cell.onPointerUp 740,1360", "Piece.onEndDrag 740,1360"}));
    const auto& got = object("UI/Piece").getComponent<DragProbe>()->received;
    ASSERT_EQ(got.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(got[i].delta, (Vec2{50, -50})) << i;
        EXPECT_EQ(got[i].pressPosition, (Vec2{540, 1560})) << i;
    }
    EXPECT_FALSE(engine().system<engine::EventSystem>().isPressed());
}

INSTANTIATE_TEST_SUITE_P(Frames, DragSequence, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OneFrame" : "FramePerEvent"; });

TEST_F(Pointers, AGestureCalledOffGetsNoMoreEventsAndADragInItIsToldSo) {
    auto& events = engine().system<engine::EventSystem>();
    struct Case {
        const char* name;
        std::function<void()> callOff;
    };
    const Case cases[] = {{"cancelGesture", [&] { events.cancelGesture(); }},
                          {"wentToBackground", [&] { engine().wentToBackground.raise(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag under way: told once, then nothing of its moves, its release or its up.
        pointer.press({540, 1560});
        pointer.move({640, 1460});
        take();
        c.callOff();
        EXPECT_EQ(take(), (Journal{"Piece.onCancelDrag 640,1460"}));
        EXPECT_FALSE(events.isPressed());
        pointer.move({740, 1360});
        pointer.release({740, 1360});
        EXPECT_EQ(take(), Journal{});

        // A press that is no drag yet: its click never comes, and nothing is told.
        pointer.press({540, 560});
        take();
        c.callOff();
        pointer.release({540, 560});
        EXPECT_EQ(take(), Journal{});

        c.callOff(); // nothing in progress: nothing happens
        EXPECT_EQ(take(), Journal{});
        pointer.click({540, 560}); // the next gesture starts afresh
        EXPECT_EQ(take(), (Journal{"Plain.onPointerDown 540,560", "Plain.onPointerUp 540,560",
                                   "Plain.onPointerClick 540,560"}));
    }
}

struct Step {
    char action; ///< 'p'ress, 'm'ove, 'r'elease
    Vec2 at;
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    Journal expected;
};

class Gestures : public Pointers, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gestures, ClickOnlyWithoutADragAndOnTheSameHandler) {
    for (const Step& s : GetParam().steps) {
        if (s.action == 'p') pointer.press(s.at);
        if (s.action == 'm') pointer.move(s.at);
        if (s.action == 'r') pointer.release(s.at);
    }
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gestures,
    ::testing::Values(GestureCase{"ClickInPlace",
                                  {{'p', {540, 560}}, {'r', {540, 560}}},
                                  {"Plain.onPointerDown 540,560", "Plain.onPointerUp 540,560",
                                   "Plain.onPointerClick 540,560"}},
                      GestureCase{"WobbleUnderTheThreshold",
                                  {{'p', {840, 560}}, {'m', {848, 560}}, {'r', {848, 560}}},
                                  {"Both.onPointerDown 840,560", "Both.onPointerUp 848,560",
                                   "Both.onPointerClick 848,560"}},
                      GestureCase{"ADragTakesTheClick",
                                  {{'p', {840, 560}}, {'m', {870, 560}}, {'r', {840, 560}}},
                                  {"Both.onPointerDown 840,560", "Both.onBeginDrag 870,560",
                                   "Both.onDrag 870,560", "Both.onDrag 840,560",
                                   "Both.onPointerUp 840,560", "Both.onEndDrag 840,560"}},
                      GestureCase{"SlidingWithoutADragHandlerStillClicks",
                                  {{'p', {540, 560}}, {'m', {600, 560}}, {'r', {600, 560}}},
                                  {"Plain.onPointerDown 540,560", "Plain.onPointerUp 600,560",
                                   "Plain.onPointerClick 600,560"}},
                      GestureCase{"ReleasedOffTheHandler",
                                  {{'p', {540, 560}}, {'m', {540, 1000}}, {'r', {540, 1000}}},
                                  {"Plain.onPointerDown 540,560", "Plain.onPointerUp 540,1000"}},
                      GestureCase{"ReleasedOnAnotherClickHandler",
                                  {{'p', {540, 560}}, {'r', {840, 560}}},
                                  {"Plain.onPointerDown 540,560", "Plain.onPointerUp 840,560"}},
                      GestureCase{"PressOnNoHandler",
                                  {{'p', {540, 1000}}, {'m', {700, 1000}}, {'r', {540, 560}}},
                                  {}},
                      GestureCase{"MovesWithoutAPress", {{'m', {540, 560}}, {'r', {540, 560}}}, {}},
                      GestureCase{"ASecondPressEndsTheFirst",
                                  {{'p', {540, 560}}, {'p', {840, 560}}, {'r', {840, 560}}},
                                  {"Plain.onPointerDown 540,560", "Plain.onPointerUp 540,560",
                                   "Plain.onPointerClick 540,560", "Both.onPointerDown 840,560",
                                   "Both.onPointerUp 840,560", "Both.onPointerClick 840,560"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Pointers, TheDragThresholdGrowsWithTheScreen) {
    engine().system<engine::Display>().setScreen({2160, 3840});
    EXPECT_FLOAT_EQ(engine().system<engine::EventSystem>().dragThreshold(), 20);
    const Vec2 both = pointer.over("UI/Both");
    pointer.press(both);
    pointer.move(both + Vec2{15, 0}); // 7.5 pixels on the reference screen
    EXPECT_FALSE(engine().system<engine::EventSystem>().isDragging());
    pointer.move(both + Vec2{25, 0});
    EXPECT_TRUE(engine().system<engine::EventSystem>().isDragging());
}

struct GoneCase {
    const char* name;
    std::function<void(EngineFixture&)> change;
    Journal after; ///< what a move and the release bring after the change
};

class HandlersGone : public Pointers, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(HandlersGone, AreNotCalledOnceHiddenOrDestroyed) {
    pointer.press({540, 1560});
    pointer.move({600, 1560});
    take();
    GetParam().change(*this);
    step();
    pointer.move({650, 1560});
    pointer.release({650, 1560});
    EXPECT_EQ(take(), GetParam().after);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandlersGone,
    ::testing::Values(GoneCase{"DraggedObjectHidden",
                               [](EngineFixture& f) { f.object("UI/Piece").setActive(false); },
                               {}},
                      GoneCase{"DraggedObjectDestroyed",
                               [](EngineFixture& f) { f.engine().destroy(f.object("UI/Piece")); },
                               {}},
                      GoneCase{"OnlyThePressedChildHidden",
                               [](EngineFixture& f) { f.object("UI/Piece/Cell").setActive(false); },
                               {"Piece.onDrag 650,1560", "Piece.onEndDrag 650,1560"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Pointers, AFailingHandlerLogsOneLinePerCallAndTheOthersStillRun) {
    pointer.click({240, 560});
    EXPECT_EQ(take(), (Journal{"Faulty.onPointerDown 240,560", "Faulty.onPointerDown 240,560",
                               "Faulty.onPointerUp 240,560", "Faulty.onPointerUp 240,560",
                               "Faulty.onPointerClick 240,560", "Faulty.onPointerClick 240,560"}));
    EXPECT_EQ(errors(), "onPointerDown of ClickProbe on 'UI/Faulty' failed: probe failed\n"
                        "onPointerUp of ClickProbe on 'UI/Faulty' failed: probe failed\n"
                        "onPointerClick of ClickProbe on 'UI/Faulty' failed: probe failed\n");
}

} // namespace
