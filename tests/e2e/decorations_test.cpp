// The decoration scene as a player uses it: buying decorations of every kind with the
// wallet's coins and finding them at their places after the game was closed and opened.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/economy/SpawnAndSaveScript.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;
using Spawner = quorbel::SpawnAndSaveScript;

// Plays the scene by clicking its buttons and compares three views of the result: the saved
// preferences, the objects in the scene and the balance label. Preferences are written before the
// scene opens, so that it starts from them. The index in this list is the kind number used in
// button paths and saved keys, and the text is the name of the placed object, so the order must
// not change.
const std::vector<std::string> kNames = {"Tree", "Flower", "Mushroom", "House", "Star", "Moon",
                                         "Sun",  "Heart",  "Cloud",    "Gem",   "Bush", "Lamp"};

class Decorations : public MenuFixture {
protected:
    // Sets the coins after the reset and before the scene opens, so each caller starts with an
    // exact balance and no earlier purchases.
    void openWith(int coins) {
        freshStart();
        engine().prefs().setInt("ScoreCa", coins);
        open("Decorations");
    }
    std::string kind(int k) { return "Canvas/Kinds/Kind" + std::to_string(k); }
    // The default of -1 tells a missing balance from one of 0.
    int coins() { return engine().prefs().getInt("ScoreCa", -1); }
    /// The positions of the decorations of each kind in the scene, by name.
    std::map<std::string, std::vector<std::pair<float, float>>> placed() {
        // A kind with no object in the scene gets no entry, so the size of the map is the number
        // of kinds present.
        std::map<std::string, std::vector<std::pair<float, float>>> out;
        engine().forEachObject([&](engine::SceneObject& o) {
            for (const std::string& name : kNames)
                if (o.name() == name)
                    out[name].emplace_back(o.localPosition().x, o.localPosition().y);
        });
        return out;
    }
};

TEST_F(Decorations, KeysAreSpelledWithTheKindAtBothEnds) {
    struct Case {
        int kind, index;
        const char *count, *x, *y;
    };
    // A key is "Object", kind, index, axis, kind, and kind 0 is left out at both ends. Kind 0 with
    // index 12 and kind 1 with index 2 therefore both begin with Object12, and only the kind at
    // the end keeps them apart: Object12X and Object12X1.
    for (const Case c : {Case{0, 12, "ObjectCount", "Object12X", "Object12Y"},
                         Case{1, 2, "ObjectCount1", "Object12X1", "Object12Y1"},
                         Case{1, 9, "ObjectCount1", "Object19X1", "Object19Y1"},
                         Case{11, 0, "ObjectCount11", "Object110X11", "Object110Y11"}}) {
        EXPECT_EQ(Spawner::countKey(c.kind), c.count);
        EXPECT_EQ(Spawner::xKey(c.kind, c.index), c.x);
        EXPECT_EQ(Spawner::yKey(c.kind, c.index), c.y);
    }
}

TEST_F(Decorations, APlacementCostsItsPriceAndOneTheBalanceCannotPayDoesNotHappen) {
    struct Case {
        int coins;
        bool placed;
    };
    for (const Case c : {Case{2800, true}, Case{5000, true}, Case{2799, false}, Case{0, false}}) {
        for (int k : {0, 1, 11}) {
            openWith(c.coins);
            const int chimes = played("CongratulationWrittingSfx"), clicks = played("Click");
            click(kind(k));
            step();
            const std::string at = std::to_string(c.coins) + " kind " + std::to_string(k);
            EXPECT_EQ(played("CongratulationWrittingSfx"), chimes + (c.placed ? 1 : 0)) << at;
            EXPECT_EQ(played("Click"), clicks + (c.placed ? 0 : 1)) << at;
            EXPECT_EQ(coins(), c.placed ? c.coins - 2800 : c.coins) << at;
            EXPECT_EQ(engine().prefs().getInt(Spawner::countKey(k), -1), c.placed ? 1 : -1) << at;
            EXPECT_EQ(placed()[kNames[static_cast<std::size_t>(k)]].size(), c.placed ? 1u : 0u)
                << at;
            EXPECT_EQ(component<engine::TextLabel>("Canvas/Balance/Amount").text(),
                      std::to_string(coins()))
                << at;
        }
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(Decorations, ComeBackAtTheirPlacesAfterARestart) {
    // Pays for 14 decorations: one of each of the 12 kinds and two more houses, which leaves
    // exactly 0.
    openWith(2800 * 14);
    for (int k = 0; k < Spawner::kKinds; ++k)
        click(kind(k));
    click(kind(3));
    click(kind(3));
    step();
    EXPECT_EQ(coins(), 0);
    const auto before = placed();
    ASSERT_EQ(before.at("House").size(), 3u);
    // Each new decoration must land inside a fixed rectangle of the scene, whatever its kind.
    for (const auto& [name, spots] : before)
        for (const auto& [x, y] : spots) {
            EXPECT_GE(x, -2.3f) << name;
            EXPECT_LE(x, 2.27f) << name;
            EXPECT_GE(y, -3.1f) << name;
            EXPECT_LE(y, 0.48f) << name;
        }

    restart();
    open("Decorations");
    auto after = placed();
    EXPECT_EQ(after.size(), 12u);
    for (auto& [name, spots] : after) {
        auto expected = before.at(name);
        // The order in which objects are visited may differ after the restart, so both lists are
        // sorted. The positions are then compared exactly, which means that saving must not round
        // them.
        std::sort(spots.begin(), spots.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(spots, expected) << name;
    }
    // Bringing the houses back must not count them as new purchases.
    EXPECT_EQ(engine().prefs().getInt("ObjectCount3"), 3);
}

TEST_F(Decorations, ACountBeyondTheSavedPositionsBringsTheMissingOnesBackAtTheOrigin) {
    freshStart();
    // The count promises two of kind 5, the moons, but only index 0 has a saved position. Index 1
    // has neither key, so both its coordinates fall back to 0.
    engine().prefs().setInt("ObjectCount5", 2);
    engine().prefs().setFloat("Object50X5", 1.5f);
    engine().prefs().setFloat("Object50Y5", -1.0f);
    open("Decorations");
    auto moons = placed()["Moon"];
    std::sort(moons.begin(), moons.end());
    EXPECT_EQ(moons, (std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {1.5f, -1.0f}}));
}

TEST_F(Decorations, AHugeStoredCountIsClampedWithOneErrorLineAndNothingElseLost) {
    freshStart();
    engine().prefs().setInt("ObjectCount3", 50'000'000);
    engine().prefs().setFloat("Object30X3", 1.25f);
    engine().prefs().setInt("ObjectCount", 2);
    engine().prefs().setInt("ScoreCa", 9000);
    open("Decorations");
    EXPECT_EQ(placed()["House"].size(), static_cast<std::size_t>(Spawner::kMaxPerKind));
    EXPECT_EQ(placed()["Tree"].size(), 2u) << "the other kinds are as stored";
    const std::string said = errors();
    EXPECT_NE(said.find("ObjectCount3 holds 50000000"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(engine().prefs().getInt("ObjectCount3"), 50'000'000) << "the stored values stay";
    EXPECT_EQ(engine().prefs().getFloat("Object30X3"), 1.25f);

    // A full kind sells no more, and says so; another kind still does.
    click(kind(3));
    step();
    EXPECT_TRUE(object("Canvas/KindFull/Message").activeSelf());
    EXPECT_EQ(coins(), 9000);
    EXPECT_EQ(placed()["House"].size(), static_cast<std::size_t>(Spawner::kMaxPerKind));
    click(kind(0));
    step();
    EXPECT_EQ(coins(), 9000 - Spawner::kPrice);
    EXPECT_EQ(placed()["Tree"].size(), 3u);
    EXPECT_EQ(errors(), said) << "said once";
}

} // namespace

namespace {

TEST_F(Decorations, AShortBalanceSaysWhyNothingWasPlaced) {
    struct Case {
        int coins;
        bool refused;
    };
    for (const Case c : {Case{2799, true}, Case{0, true}, Case{2800, false}}) {
        for (int k : {0, 5, 11}) {
            SCOPED_TRACE(std::to_string(c.coins) + " coins, kind " + std::to_string(k));
            openWith(c.coins);
            EXPECT_FALSE(object("Canvas/Refusal/Message").activeSelf());
            const int chimes = played("CongratulationWrittingSfx");
            click(kind(k));
            step();
            EXPECT_EQ(played("CongratulationWrittingSfx"), chimes + (c.refused ? 0 : 1))
                << "the chime tells of a placement only";
            EXPECT_EQ(object("Canvas/Refusal/Message").activeSelf(), c.refused);
            EXPECT_EQ(placed().size(), c.refused ? 0u : 1u);
            EXPECT_EQ(coins(), c.refused ? c.coins : 0);
            seconds(2.1);
            EXPECT_FALSE(object("Canvas/Refusal/Message").activeSelf()) << "gone after 2 s";
        }
    }
    EXPECT_EQ(component<engine::TextLabel>("Canvas/Refusal/Message/Label").text().find("2800"),
              std::string("Not enough coins: ").size());
}

} // namespace

namespace {

TEST_F(Decorations, AFullKindSaysSoPlaysNoChimeAndChargesNothing) {
    freshStart();
    engine().prefs().setInt("ScoreCa", 3 * Spawner::kPrice);
    engine().prefs().setInt("ObjectCount3", Spawner::kMaxPerKind - 1);
    open("Decorations");
    const auto house = [&] { return placed()["House"].size(); };
    const auto shown = [&](const char* notice) {
        return object(std::string("Canvas/") + notice + "/Message").activeSelf();
    };
    ASSERT_EQ(house(), static_cast<std::size_t>(Spawner::kMaxPerKind - 1));

    click(kind(3)); // the last free place of the kind
    step();
    EXPECT_EQ(house(), static_cast<std::size_t>(Spawner::kMaxPerKind));
    EXPECT_EQ(coins(), 2 * Spawner::kPrice);
    EXPECT_EQ(played("CongratulationWrittingSfx"), 1);
    EXPECT_FALSE(shown("KindFull"));

    const int clicks = played("Click");
    click(kind(3)); // full now
    step();
    EXPECT_TRUE(shown("KindFull"));
    EXPECT_FALSE(shown("Refusal"));
    EXPECT_EQ(played("CongratulationWrittingSfx"), 1) << "no chime for nothing placed";
    EXPECT_EQ(played("Click"), clicks + 1);
    EXPECT_EQ(coins(), 2 * Spawner::kPrice) << "nothing charged";
    EXPECT_EQ(house(), static_cast<std::size_t>(Spawner::kMaxPerKind));
    EXPECT_EQ(engine().prefs().getInt("ObjectCount3"), Spawner::kMaxPerKind);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/KindFull/Message/Label").text(),
              "This kind is full: 100 placed");
    seconds(2.1);
    EXPECT_FALSE(shown("KindFull")) << "gone after 2 s";

    // Full comes first whatever the balance; the two notices never show together.
    engine().prefs().setInt("ScoreCa", 0);
    click(kind(3));
    step();
    EXPECT_TRUE(shown("KindFull"));
    click(kind(0));
    step();
    EXPECT_TRUE(shown("Refusal"));
    EXPECT_FALSE(shown("KindFull"));
    click(kind(3));
    step();
    EXPECT_TRUE(shown("KindFull"));
    EXPECT_FALSE(shown("Refusal"));
    EXPECT_EQ(played("CongratulationWrittingSfx"), 1);
    EXPECT_EQ(errors(), "");
}

} // namespace
