// Delayed calls by operation name and timed routines, in game time.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Journal;
using testing_support::Recorder;

class Scheduling : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "R", "components": [{"type": "Recorder"}]},
                         {"name": "T", "active": false,
                          "components": [{"type": "RoutineUser", "fields": {"seconds": 0.5}}]}])");
        load("Main");
        step();
        take();
    }
    Recorder& recorder() { return *object("R").getComponent<Recorder>(); }
    /// Journal entries other than the recorder's updates.
    Journal events() {
        Journal out;
        for (auto& e : take())
            if (!e.ends_with(".onUpdate")) out.push_back(e);
        return out;
    }
};

TEST_F(Scheduling, DelayedCallRunsByNameAfterItsGameTime) {
    recorder().invoke("Ping", 1.0);
    EXPECT_TRUE(recorder().isInvoking("Ping"));
    step(59);
    EXPECT_TRUE(events().empty());
    step(1);
    EXPECT_EQ(events(), Journal{"R.Ping"});
    EXPECT_FALSE(recorder().isInvoking("Ping"));
}

TEST_F(Scheduling, DelayedCallsRunInDueOrderThenInTheOrderMade) {
    recorder().invoke("PingWith", 0.1); // an operation with an argument cannot be invoked
    EXPECT_NE(errors().find("PingWith"), std::string::npos);
    recorder().label = "late";
    recorder().invoke("Ping", 0.5);
    recorder().invoke("Ping", 0.2);
    recorder().invoke("Ping", 0.2);
    step(60);
    EXPECT_EQ(events(), (Journal{"late.Ping", "late.Ping", "late.Ping"}));
}

TEST_F(Scheduling, TimeScaleZeroHoldsDelayedCalls) {
    recorder().invoke("Ping", 0.5);
    engine().time().timeScale = 0;
    step(120);
    EXPECT_TRUE(events().empty());
    engine().time().timeScale = 1;
    step(30);
    EXPECT_EQ(events(), Journal{"R.Ping"});
}

TEST_F(Scheduling, DelayedCallsSurviveHidingButNotDestruction) {
    recorder().invoke("Ping", 0.5);
    object("R").setActive(false);
    step(30);
    EXPECT_EQ(events(), (Journal{"R.onDisable", "R.Ping"}));

    object("R").setActive(true);
    recorder().invoke("Ping", 0.5);
    engine().destroy(object("R"));
    step(60);
    EXPECT_EQ(events(), (Journal{"R.onEnable", "R.onDisable", "R.onDestroy"}));
    EXPECT_EQ(engine().delayedCalls().size(), 0u);
}

TEST_F(Scheduling, CancelledCallsDoNotRun) {
    recorder().invoke("Ping", 0.5);
    recorder().cancelInvoke("Ping");
    step(60);
    EXPECT_TRUE(events().empty());
}

TEST_F(Scheduling, RoutineWaitsGameSecondsThenTheEndOfTheFrame) {
    object("T").setActive(true);
    step(); // starts: runs to the first wait
    EXPECT_EQ(events(), Journal{"routine.begin"});
    step(29);
    EXPECT_TRUE(events().empty());
    step(1); // 0.5 s: resumes, then resumes again at the end of the same frame
    EXPECT_EQ(events(), (Journal{"routine.after-seconds", "routine.end-of-frame"}));
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(Scheduling, RoutineStandsStillAtTimeScaleZero) {
    object("T").setActive(true);
    step();
    engine().time().timeScale = 0;
    step(120);
    engine().time().timeScale = 1;
    EXPECT_EQ(events(), Journal{"routine.begin"});
    step(30);
    EXPECT_EQ(events(), (Journal{"routine.after-seconds", "routine.end-of-frame"}));
}

TEST_F(Scheduling, RoutineStopsForGoodWhenItsObjectIsHiddenOrDestroyed) {
    object("T").setActive(true);
    step();
    object("T").setActive(false);
    object("T").setActive(true); // no restart: the routine was started once, in onStart
    step(60);
    EXPECT_EQ(events(), Journal{"routine.begin"});

    engine().loadSceneNow("Main");
    step();
    take();
    object("T").setActive(true);
    step();
    EXPECT_EQ(events(), Journal{"routine.begin"});
    engine().destroy(object("T"));
    step(60);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(Scheduling, ARoutineThatFailsIsReportedAndEnds) {
    struct Failing {
        static engine::Routine run() {
            co_await engine::WaitForNextFrame{};
            throw std::runtime_error("boom");
        }
    };
    recorder().startRoutine(Failing::run());
    step();
    EXPECT_NE(errors().find("boom"), std::string::npos);
    EXPECT_EQ(engine().routines().size(), 0u);
}

} // namespace
