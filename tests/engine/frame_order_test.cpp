// The frame as a table: one frame's calls, in order, against the order engine.hpp and
// frame_steps.hpp document. Each line is either a step beginning ("step: keys"), a system's
// hook about to run ("hook: tweens") or something a probe saw happen.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine.hpp"
#include "engine/physics/contacts.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/notifications.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/tween.hpp"
#include "support/engine_fixture.hpp"
#include "support/pointer.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Journal;
using testing_support::journal;

constexpr engine::Key kHeldKey = engine::Key::Space;

/// Notes whether this frame's key is already current when the pointer goes down.
class KeyProbe final : public engine::Component, public engine::PointerHandlers {
public:
    KeyProbe() : PointerHandlers(engine::PointerEvent::Down) {}
    void onPointerDown(const engine::PointerEventData&) override {
        journal().push_back(std::string("pointer down, key ") +
                            (engine().input().getKey(kHeldKey) ? "held" : "not held yet"));
    }
};

/// Starts, updates, asks for two scene loads and a destruction, and runs a routine that
/// waits for seconds and then for the end of the frame.
class FrameProbe final : public engine::Component {
public:
    void onStart() override { journal().push_back("probe start"); }
    void onUpdate() override {
        journal().push_back("probe update");
        engine().destroy(*engine().find("Doomed"));
        engine().loadScene("Second");
        engine().loadScene("Third");
    }
    engine::Routine Waits() {
        co_await engine::WaitForSeconds{0.001};
        journal().push_back("routine after seconds");
        co_await engine::WaitForEndOfFrame{};
        journal().push_back("routine at end of frame");
    }
};

/// A system of the game's, placed after the engine's in the services step.
class GameService final : public engine::EngineSystem {
public:
    explicit GameService(engine::Engine& engine) {
        engine.addFrameHook({engine::FrameStep::Services, engine::frame_slot::gameSystems},
                            "game service", [] {});
    }
};

class FrameOrder : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main", "Second", "Third"])");
        scene("Main", R"([
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Button", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]}]},
          {"name": "Doomed", "components": [{"type": "Recorder"}]},
          {"name": "Probe"}])");
        scene("Second", R"([{"name": "S", "components": [{"type": "Recorder"}]}])");
        scene("Third", R"([{"name": "T", "components": [{"type": "Recorder"}]}])");
        // Made in the reverse of their order in the frame: the frame follows the
        // declared places, not the order the systems were made in.
        engine().system<GameService>();
        engine().system<engine::Notifications>();
        engine().system<engine::DrawList>();
        engine().system<engine::Tweens>();
        engine().system<engine::EventSystem>();
        engine().system<engine::Ads>();
        engine().system<engine::ContactSystem>();
        load("Main");
        object("UI/Button").addComponent<KeyProbe>();
        step();
        take();
    }

    /// Prepares everything the frame under test does, then runs it and returns its calls.
    Journal recordOneFrame() {
        engine::Engine& e = engine();
        auto& probe = object("Probe").addComponent<FrameProbe>();
        probe.startRoutine(probe.Waits());
        object("Doomed").getComponent<testing_support::Recorder>()->invoke("Ping", 0);
        e.system<engine::Tweens>().to(
            object("Probe"), {0, 0, 0}, {1, 0, 0}, 1.0,
            [](engine::SceneObject&, engine::Vec3) { journal().push_back("tween applied"); });
        e.input().queueKey(kHeldKey, true);
        // Queued only: it is dispatched in the frame under test.
        e.system<engine::EventSystem>().press(testing_support::Pointer(*this).canvasPoint({0, 0}));
        take();
        e.onFrameStep = [](engine::FrameStep s, std::string_view hook) {
            journal().push_back(hook.empty() ? "step: " + std::string(engine::frameStepName(s))
                                             : "hook: " + std::string(hook));
        };
        e.onSceneLoaded = [](const std::string& name, int) {
            journal().push_back("scene loaded: " + name);
        };
        step();
        e.onFrameStep = nullptr;
        e.onSceneLoaded = nullptr;
        return take();
    }
};

TEST_F(FrameOrder, OneFrameRunsItsStepsAndHooksInTheDocumentedOrder) {
    const Journal expected = {
        "step: time",
        "step: contacts", // while the time scale is above 0
        "hook: contacts",
        "step: keys", // keys become current before pointer dispatch
        "step: service answers",
        "hook: ad clock",
        "step: pointer",
        "hook: pointer dispatch",
        "pointer down, key held",
        "step: starts",
        "probe start",
        "step: updates", // in scene order
        "Doomed.onUpdate",
        "probe update",
        "step: delayed calls", // delayed calls before routines
        "Doomed.Ping",
        "step: routines",
        "routine after seconds",
        "step: tweens", // tweens before the draw list
        "hook: tweens",
        "tween applied",
        "step: notices",
        "step: draw list",
        "hook: draw list",
        "step: services", // the engine's services, then the game's
        "hook: reminders",
        "hook: game service",
        "step: end of frame", // end-of-frame routines before destruction
        "routine at end of frame",
        "step: destroys",
        "Doomed.onDisable",
        "Doomed.onDestroy",
        "step: scene load", // the last load asked for wins
        "scene loaded: Third",
        "T.onCreate",
        "T.onEnable",
        "step: preferences",
    };
    const Journal calls = recordOneFrame();
    std::string expectedText, callsText;
    for (const auto& line : expected)
        expectedText += line + "\n";
    for (const auto& line : calls)
        callsText += line + "\n";
    EXPECT_EQ(callsText, expectedText);
    EXPECT_EQ(engine().activeSceneName(), "Third");
}

struct StillTime {
    const char* name;
    double timeScale;
    bool heldByOverlay;
};

class FrameOrderWhileTimeStandsStill : public FrameOrder,
                                       public testing::WithParamInterface<StillTime> {};

TEST_P(FrameOrderWhileTimeStandsStill, SkipsOnlyTheContactStep) {
    engine().time().timeScale = GetParam().timeScale;
    engine().time().heldByOverlay = GetParam().heldByOverlay;
    Journal steps;
    engine().onFrameStep = [&steps](engine::FrameStep s, std::string_view hook) {
        if (hook.empty()) steps.emplace_back(engine::frameStepName(s));
    };
    step();
    engine().onFrameStep = nullptr;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "contacts"), 0);
    EXPECT_EQ(steps.size(), engine::frameStepCount - 1);
}

INSTANTIATE_TEST_SUITE_P(Each, FrameOrderWhileTimeStandsStill,
                         testing::Values(StillTime{"ScaleZero", 0, false},
                                         StillTime{"OverlayHoldsTime", 1, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrameOrder, TwoHooksCannotShareAPlace) {
    const engine::FrameSlot taken = engine::frame_slot::drawList;
    engine().system<engine::DrawList>();
    try {
        engine().addFrameHook(taken, "second list", [] {});
        FAIL() << "a second hook took the draw list's place";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "frame hook 'second list': place 0 of the draw list step is "
                               "taken by 'draw list'");
    }
}

TEST_F(FrameOrder, AHookAddedByAnotherHookRunsThisFrameWhenPlacedAfterIt) {
    int later = 0;
    engine().addFrameHook({engine::FrameStep::Services, engine::frame_slot::gameSystems + 1},
                          "adds one", [&] {
                              if (later == 0)
                                  engine().addFrameHook({engine::FrameStep::Services,
                                                         engine::frame_slot::gameSystems + 2},
                                                        "added", [&later] { ++later; });
                          });
    step();
    EXPECT_EQ(later, 1);
}

} // namespace
