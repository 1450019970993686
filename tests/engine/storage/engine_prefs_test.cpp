// The preferences store as the running game sees it: kept across a restart, written
// at save points and not once per set.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

class EnginePrefs : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "A"}])");
    }
    void restart() {
        runner_.reset();
        engine_.reset();
    }
};

TEST_F(EnginePrefs, EveryTypeSurvivesARestart) {
    load("Main");
    engine().prefs().setInt("ScoreCa", 250);
    engine().prefs().setFloat("Volume", 0.75f);
    engine().prefs().setString("Sound", "True");
    step();
    restart();
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 250);
    EXPECT_EQ(engine().prefs().getFloat("Volume"), 0.75f);
    EXPECT_EQ(engine().prefs().getString("Sound"), "True");
    EXPECT_TRUE(errors().empty()) << errors();
}

TEST_F(EnginePrefs, ValuesSetJustBeforeExitAreKept) {
    load("Main");
    step();
    engine().prefs().setInt("levelAt", 4); // no frame runs after this
    restart();
    EXPECT_EQ(engine().prefs().getInt("levelAt"), 4);
}

TEST_F(EnginePrefs, ManySetsInOneFrameAreOneWriteAndAnUnchangedSetNone) {
    load("Main");
    step();
    const auto before = engine().prefs().writeCount();
    for (int i = 0; i < 100; ++i)
        engine().prefs().setInt("ScoreCa", i);
    step(30);
    EXPECT_EQ(engine().prefs().writeCount(), before + 1);
    engine().prefs().setInt("ScoreCa", 99); // the value it already holds
    step(60);
    EXPECT_EQ(engine().prefs().writeCount(), before + 1);
}

TEST_F(EnginePrefs, ASceneLoadIsASavePoint) {
    load("Main");
    engine().prefs().setInt("Buy_2", 1);
    step(); // the first write
    engine().prefs().setMinSaveInterval(3600);
    engine().prefs().setInt("Buy_3", 1);
    step(); // the interval holds the write back...
    const auto before = engine().prefs().writeCount();
    engine().loadScene("Main");
    step(); // ...but a scene load writes
    EXPECT_EQ(engine().prefs().writeCount(), before + 1);
    EXPECT_FALSE(engine().prefs().dirty());
}

TEST_F(EnginePrefs, ADamagedFileIsKeptAsideAndTheGameStarts) {
    std::filesystem::create_directories(data_.path() / "data");
    testing_support::writeBytes(data_.path() / "data/preferences.json", "\x01\x02garbage");
    load("Main");
    EXPECT_FALSE(engine().prefs().hasKey("ScoreCa"));
    EXPECT_NE(errors().find("damaged"), std::string::npos) << errors();
    EXPECT_TRUE(std::filesystem::exists(data_.path() / "data/preferences.json.damaged-1"));
}

} // namespace
