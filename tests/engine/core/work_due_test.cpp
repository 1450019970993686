// What the engine tells a window about the frames it needs when no input comes: at once,
// at the time of its next delayed call, routine or notice, or never.
#include <gtest/gtest.h>

#include "engine/ui/tween.hpp"
#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Recorder;

class WorkDue : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "R", "components": [{"type": "Recorder"}]},
                         {"name": "T", "active": false,
                          "components": [{"type": "RoutineUser", "fields": {"seconds": 2}}]}])");
        load("Main");
        step();
    }
    Recorder& recorder() { return *object("R").getComponent<Recorder>(); }
    std::optional<double> due() { return engine().secondsUntilWork(); }
};

TEST_F(WorkDue, NothingWaitingNeedsNoFrame) {
    EXPECT_EQ(due(), std::nullopt);
}

TEST_F(WorkDue, ADelayedCallIsDueInRealSecondsAtTheTimeScale) {
    struct Case {
        const char* name;
        double timeScale;
        bool heldByOverlay;
        std::optional<double> seconds;
    };
    const Case cases[] = {{"normal time", 1, false, 3.0},
                          {"half speed", 0.5, false, 6.0},
                          {"time stopped", 0, false, std::nullopt},
                          {"an overlay holds time", 1, true, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().invoke("Ping", 3.0);
        engine().time().timeScale = c.timeScale;
        engine().time().heldByOverlay = c.heldByOverlay;
        ASSERT_EQ(due().has_value(), c.seconds.has_value());
        if (c.seconds) {
            EXPECT_NEAR(*due(), *c.seconds, 1e-9);
        }
        recorder().cancelInvoke("Ping");
        engine().time().timeScale = 1;
        engine().time().heldByOverlay = false;
    }
}

TEST_F(WorkDue, TheEarliestOfSeveralCountsAndAPastOneIsDueAtOnce) {
    recorder().invoke("Ping", 5.0);
    recorder().invoke("Ping", 1.5);
    EXPECT_NEAR(due().value_or(-1), 1.5, 1e-9);
    step(30); // half a second
    EXPECT_NEAR(due().value_or(-1), 1.0, 1e-6);
    engine().time().time += 10; // it is overdue
    EXPECT_EQ(due(), 0.0);
}

TEST_F(WorkDue, ARoutineIsDueWhenItResumesAndAtOnceWhileItWaitsForAFrame) {
    object("T").setActive(true);
    EXPECT_EQ(due(), 0.0) << "its start is pending";
    step();
    EXPECT_NEAR(due().value_or(-1), 2.0, 1e-6) << "waiting for its seconds";
    step(120);
    EXPECT_EQ(due(), std::nullopt) << "it ended at the end of that frame";
}

TEST_F(WorkDue, TweensAndSceneLoadsNeedEveryFrame) {
    auto& tweens = engine().system<engine::Tweens>();
    tweens.scaleX(object("R"), 2, 1.0);
    EXPECT_EQ(due(), 0.0);
    step(61);
    EXPECT_EQ(due(), std::nullopt) << "the tween is over";
    engine().loadScene("Main");
    EXPECT_EQ(due(), 0.0);
}

TEST_F(WorkDue, ANoticeIsRetiredOnTime) {
    engine().log().playerNotices().post("the disk is full");
    EXPECT_EQ(due(), 0.0) << "it is shown from the next frame";
    step();
    EXPECT_NEAR(due().value_or(-1), engine::PlayerNotices::showSeconds, 1e-6);
}

} // namespace
