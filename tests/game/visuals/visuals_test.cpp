// The decorative components: the endless spin, the waypoint walk and the two random
// backgrounds.
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/tween.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/game_types.hpp"
#include "game/visuals/MovementObject.hpp"
#include "game/visuals/RandomImageBG.hpp"
#include "game/visuals/randomImageCho.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

class Visuals : public testing_support::EngineFixture {
public:
    Visuals() { registry_ = gameRegistry(); }
    /// A new engine on a scene of these objects (files are read once per engine).
    void scenes(const std::string& objects) {
        runner_.reset();
        engine_.reset();
        buildList(R"(["Main"])");
        scene("Main", objects);
        load("Main");
    }
};

TEST_F(Visuals, CircleMoveTurnsAboutTheVerticalAxisOnceEveryTwoSecondsForEver) {
    scenes(R"([{"name": "Wheel", "components": [{"type": "CircleMove"}]}])");
    step(); // start
    step(60);
    EXPECT_NEAR(object("Wheel").localEulerAngles().y, 180.0f, 3.0f);
    step(90);
    EXPECT_NEAR(object("Wheel").localEulerAngles().y, 90.0f, 3.0f) << "the second turn";
    EXPECT_FLOAT_EQ(object("Wheel").localEulerAngles().x, 0.0f);
    EXPECT_FLOAT_EQ(object("Wheel").localEulerAngles().z, 0.0f);
    EXPECT_TRUE(engine().system<engine::Tweens>().isTweening(object("Wheel")));
}

TEST_F(Visuals, MovementObjectWalksItsWaypointsInTheFlatAndStartsOver) {
    struct Case {
        const char* what;
        const char* start;
        const char* speed;
        const char* waypoints;
        int frames;
        engine::Vec3 at;
        int index;
    };
    const Case cases[] = {
        {"a step past the waypoint lands on it and counts it reached",
         "[0, 0, 0]",
         "60",
         "[[0.5, 0, 0], [3, 3, 0]]",
         1,
         {0.5f, 0, 0},
         1},
        {"constant speed towards the waypoint",
         "[0, 0, 0]",
         "0.6",
         "[[3, 4, 0]]",
         60,
         {0.36f, 0.48f, 0},
         0},
        {"a single waypoint: there and stays", "[1, 1, 0]", "60", "[[2, 1, 0]]", 30, {2, 1, 0}, 0},
        {"after the last waypoint comes the first",
         "[0, 0, 0]",
         "60",
         "[[1, 0, 0], [1, 1, 0], [0, 1, 0]]",
         3,
         {0, 1, 0},
         0},
        {"z is always written as 0; a waypoint off the plane is never reached",
         "[0, 0, 2]",
         "60",
         "[[1, 0, 5], [2, 2, 0]]",
         10,
         {1, 0, 0},
         0},
        {"a negative speed walks away", "[1, 0, 0]", "-0.6", "[[3, 0, 0]]", 60, {0.4f, 0, 0}, 0},
        {"no waypoints: it stays", "[1, 2, 3]", "5", "[]", 10, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        scenes(std::string(R"([{"name": "Walker", "position": )") + c.start +
               R"(, "components": [{"type": "MovementObject", "fields": {"speed2": )" + c.speed +
               R"(, "position": )" + c.waypoints + "}}]}]");
        step(c.frames); // it starts and takes its first step in the first frame
        const auto& walker = *object("Walker").getComponent<MovementObject>();
        const engine::Vec3 p = object("Walker").position();
        EXPECT_NEAR(p.x, c.at.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-4) << c.what;
        EXPECT_NEAR(p.z, c.at.z, 1e-6) << c.what;
        EXPECT_EQ(walker.index, c.index) << c.what;
    }
}

TEST_F(Visuals, RandomImageBGPicksAmongItsFourPicturesWhateverTheSceneListed) {
    scenes(R"([{"name": "Bg", "components": [
        {"type": "Image", "fields": {"sprite": "old.svg"}},
        {"type": "RandomImageBG", "fields": {"randomImage": "Bg", "s0": "a.svg", "s1": "b.svg",
            "s2": "c.svg", "s3": "d.svg", "images": ["x.svg", "y.svg"]}}]}])");
    step();
    auto& bg = *object("Bg").getComponent<RandomImageBG>();
    auto& image = *object("Bg").getComponent<engine::Image>();
    EXPECT_EQ(bg.images, (std::vector<std::string>{"a.svg", "b.svg", "c.svg", "d.svg"}));
    std::set<std::string> seen{image.sprite()};
    for (int i = 0; i < 200; ++i) {
        bg.changeImage();
        seen.insert(image.sprite());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a.svg", "b.svg", "c.svg", "d.svg"}));
}

TEST_F(Visuals, RandomImageChoPicksOneOfSixAndKeepsItsTextureForASlotLeftOut) {
    for (const bool full : {true, false}) {
        const std::string textures =
            full ? R"(["t0", "t1", "t2", "t3", "t4", "t5"])" : R"(["t0", "t1", ""])";
        scenes(R"([{"name": "Bg", "components": [
            {"type": "RawImage", "fields": {"texture": "before"}},
            {"type": "randomImageCho", "fields": {"Background": "Bg", "myTextures": )" +
               textures + "}}]}]");
        std::set<int> picks;
        for (int run = 0; run < 40; ++run) {
            load("Main");
            step();
            const int x = object("Bg").getComponent<randomImageCho>()->picked;
            const std::string& texture = object("Bg").getComponent<engine::RawImage>()->texture();
            ASSERT_GE(x, 0);
            ASSERT_LT(x, 6);
            picks.insert(x);
            const bool given = full || x < 2;
            EXPECT_EQ(texture, given ? "t" + std::to_string(x) : "before") << x;
        }
        EXPECT_EQ(picks.size(), 6u) << "the bound is six whatever the list holds";
    }
}

} // namespace
} // namespace quorbel
