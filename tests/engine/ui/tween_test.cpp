// Tweens in game time: easing, loops, completion, and death with their target.
#include <gtest/gtest.h>

#include "engine/ui/tween.hpp"
#include "engine/ui/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

class TweenTest : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "Bar", "scale": [0, 1, 1]}, {"name": "Wheel"},
                          {"name": "Panel", "rect": {"anchoredPosition": [1500, 0]}}])");
        load("Main");
    }
    engine::Tweens& tweens() { return engine().system<engine::Tweens>(); }
    float barX() { return object("Bar").localScale().x; }
    engine::Vec2 panelAt() { return object("Panel").rect()->anchoredPosition(); }
};

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
    for (auto curve : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad,
                       engine::Ease::InOutQuad, engine::Ease::OutCubic, engine::Ease::OutBack}) {
        EXPECT_FLOAT_EQ(engine::ease(curve, 0), 0);
        EXPECT_FLOAT_EQ(engine::ease(curve, 1), 1);
    }
    EXPECT_FLOAT_EQ(engine::ease(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::ease(engine::Ease::Linear, 0.25f), 0.25f);
}

TEST_F(TweenTest, ScaleFollowsOutQuadByDefaultAndEndsExactly) {
    tweens().scaleX(object("Bar"), 1.0f, 1.0);
    step(30);
    EXPECT_NEAR(barX(), 0.75f, 1e-4);
    step(30);
    EXPECT_FLOAT_EQ(barX(), 1.0f);
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_FLOAT_EQ(object("Bar").localScale().y, 1.0f) << "only x is tweened";
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
    engine::TweenOptions linear;
    linear.ease = engine::Ease::Linear;
    tweens().scaleX(object("Bar"), 1.0f, 1.0, linear);
    step(15);
    engine().time().timeScale = 0;
    step(60);
    EXPECT_NEAR(barX(), 0.25f, 1e-4);
    engine().time().timeScale = 1;
    step(45);
    EXPECT_FLOAT_EQ(barX(), 1.0f);
}

TEST_F(TweenTest, EndlessRotationTurnsWholeTurnsAgainAndAgain) {
    engine::TweenOptions endless;
    endless.loops = -1;
    endless.ease = engine::Ease::Linear;
    tweens().rotate(object("Wheel"), {0, 360, 0}, 2.0, endless);
    step(60);
    EXPECT_NEAR(object("Wheel").localEulerAngles().y, 180.0f, 0.01);
    step(90); // 2.5 s: the second turn, a quarter in
    EXPECT_NEAR(object("Wheel").localEulerAngles().y, 90.0f, 0.01);
    EXPECT_EQ(tweens().count(), 1u);
}

TEST_F(TweenTest, AnchoredPositionMovesFromWhereItIsAndEndsExactly) {
    const engine::Vec3 scaleBefore = object("Panel").localScale();
    tweens().anchorPos(object("Panel"), {0, 300}, 1.0);
    step(30); // out-quad: three quarters of the way at half the time
    EXPECT_NEAR(panelAt().x, 375.0f, 0.05f);
    EXPECT_NEAR(panelAt().y, 225.0f, 0.05f);
    step(30);
    EXPECT_EQ(panelAt(), (engine::Vec2{0, 300}));
    EXPECT_EQ(object("Panel").localScale(), scaleBefore);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, TheLaterOfTwoAnchoredTweensOnOneRectWins) {
    tweens().anchorPos(object("Panel"), {0, 0}, 0.5);
    step(12); // part of the way in, then sent back out
    tweens().anchorPos(object("Panel"), {1500, 0}, 0.5);
    step(40);
    EXPECT_EQ(panelAt(), (engine::Vec2{1500, 0}));
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, AnObjectWithoutARectGetsNoAnchoredTween) {
    EXPECT_EQ(tweens().anchorPos(object("Wheel"), {5, 5}, 1.0), 0u);
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_EQ(object("Wheel").rect(), nullptr);
}

TEST_F(TweenTest, CompletionIsCalledOnceAfterTheLastLoop) {
    int done = 0;
    engine::TweenOptions twice;
    twice.loops = 2;
    twice.onComplete = [&] { ++done; };
    tweens().scaleX(object("Bar"), 1.0f, 0.5, twice);
    step(31);
    EXPECT_EQ(done, 0);
    step(31);
    EXPECT_EQ(done, 1);
    step(60);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DiesWithItsTargetAndCanBeKilled) {
    tweens().rotate(object("Wheel"), {0, 0, 90}, 1.0);
    const auto id = tweens().scaleX(object("Bar"), 1.0f, 1.0);
    engine().destroy(object("Wheel"));
    step();
    step();
    EXPECT_EQ(tweens().count(), 1u);
    tweens().kill(id);
    const float frozen = barX();
    step(10);
    EXPECT_FLOAT_EQ(barX(), frozen);
    EXPECT_EQ(tweens().count(), 0u);
}

} // namespace
