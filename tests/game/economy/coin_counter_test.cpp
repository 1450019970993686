// The counter button and the skin display, on small scenes of their own.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/sprite_renderer.hpp"
#include "game/economy/RandomImage.hpp"
#include "game/economy/addCoin.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class Counter : public MenuFixture {};

TEST_F(Counter, RaisesTheWalletOnlyOnceTheCounterHasReachedIt) {
    freshStart();
    engine::SceneObject& o = engine().createObject("Counter");
    auto& counter = o.addComponent<quorbel::addCoin>();
    step();
    EXPECT_TRUE(engine().prefs().hasKey("ScoreCa"));
    EXPECT_EQ(engine().prefs().getInt("ScoreCa", -1), 0);
    engine().prefs().setInt("ScoreCa", 3);
    for (int taps = 1; taps <= 4; ++taps) {
        counter.countTap();
        step();
        EXPECT_EQ(engine().prefs().getInt("ScoreCa"), taps < 3 ? 3 : taps) << taps;
    }
    EXPECT_EQ(counter.count, 4);
}

TEST_F(Counter, StopsAtTheLargestBalanceInsteadOfWrappingRound) {
    freshStart();
    auto& counter = engine().createObject("Counter").addComponent<quorbel::addCoin>();
    counter.count = std::numeric_limits<std::int32_t>::max() - 1; // as a scene may set it
    step();
    for (int taps = 0; taps < 3; ++taps) {
        counter.countTap();
        step();
    }
    EXPECT_EQ(counter.count, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), std::numeric_limits<std::int32_t>::max());
}

TEST_F(Counter, TheSkinDisplayShowsThePictureAndObjectOfTheSkinInUse) {
    struct Case {
        int useCoin; ///< -1: absent
        const char* picture;
        int shownObject; ///< -1: none
    };
    for (const Case c : {Case{-1, "p0", 0}, Case{2, "p2", 2}, Case{5, "p5", -1}}) {
        freshStart();
        if (c.useCoin >= 0) engine().prefs().setInt("UseCoin", c.useCoin);
        std::vector<engine::SceneObject*> marks;
        auto& skin = engine().createObject("Skin");
        auto& renderer = skin.addComponent<engine::SpriteRenderer>();
        auto& display = skin.addComponent<quorbel::RandomImage>();
        for (int i = 0; i < 6; ++i)
            display.skinPictures.push_back("p" + std::to_string(i));
        for (int i = 0; i < 3; ++i) {
            marks.push_back(&engine().createObject("Mark" + std::to_string(i)));
            display.objects.emplace_back(marks.back());
        }
        step(2);
        EXPECT_EQ(renderer.sprite(), c.picture) << c.useCoin;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(marks[static_cast<std::size_t>(i)]->activeSelf(), i == c.shownObject)
                << c.useCoin << " " << i;
    }
}

} // namespace
