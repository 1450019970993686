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

namespace {

// Many calls made out of due order by several objects, some of them cancelled or their
// target destroyed before they fall due: the rest run by due time, ties in the order made.
class ManyDelayedCalls : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "A", "components": [{"type": "Recorder"}]},
                         {"name": "B", "components": [{"type": "Recorder"}]},
                         {"name": "C", "components": [{"type": "Recorder"}]},
                         {"name": "D", "components": [{"type": "Recorder"}]}])");
        load("Main");
        step();
        take();
    }
    Recorder& at(const char* name) { return *object(name).getComponent<Recorder>(); }
    Journal calls() {
        Journal out;
        for (auto& e : take())
            if (e.ends_with(".Ping")) out.push_back(e);
        return out;
    }
};

TEST_F(ManyDelayedCalls, RunByDueTimeThenByTheOrderMade) {
    struct Call {
        const char* who;
        double seconds;
    };
    const Call made[] = {{"C", 0.5}, {"A", 0.2}, {"D", 0.9}, {"B", 0.2}, {"A", 0.7},
                         {"B", 0.1}, {"C", 0.2}, {"D", 0.3}, {"A", 0.5}, {"B", 0.9}};
    for (const Call& c : made)
        at(c.who).invoke("Ping", c.seconds);
    at("D").cancelInvoke("Ping"); // both of D's
    engine().destroy(object("C"));
    step(60);
    EXPECT_EQ(calls(), (Journal{"B.Ping", "A.Ping", "B.Ping", "A.Ping", "A.Ping", "B.Ping"}));
}

TEST_F(ManyDelayedCalls, ACallMadeEveryFrameByManyRunsOnceEachFrameItFallsDue) {
    // As the board's effects do: each frame every object schedules again; the first of
    // its calls to fall due is the one that runs that frame.
    for (int frame = 0; frame < 30; ++frame) {
        for (const char* who : {"A", "B", "C", "D"})
            at(who).invoke("Ping", 0.25);
        step();
    }
    const Journal ran = calls();
    // A call falls due 15 frames after it is made: those of the first 16 frames run
    // within the 30, one per object per frame.
    ASSERT_EQ(ran.size(), 4u * 16u);
    for (std::size_t i = 0; i < ran.size(); i += 4)
        EXPECT_EQ((Journal{ran[i], ran[i + 1], ran[i + 2], ran[i + 3]}),
                  (Journal{"A.Ping", "B.Ping", "C.Ping", "D.Ping"}))
            << "frame " << i / 4;
}

} // namespace
