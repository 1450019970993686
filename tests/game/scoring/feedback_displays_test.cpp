// The colour bonus pictures, the praise writings and the best-score bar.
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/scoring/CongratulationWrittings.hpp"
#include "game/scoring/ShowingAnimation.hpp"
#include "support/scoring_fixture.hpp"

namespace quorbel {
namespace {

using C = Config::SquareColor;
using Names = std::set<std::string>;

std::string writing(int i) {
    const std::string name = "W" + std::to_string(i);
    return R"({"name": ")" + name + R"(", "active": false, "components": [
        {"type": "WrittingShape"},
        {"type": "ShowingAnimation", "fields": {"seconds": 1, "popFrom": 0.5, "popSeconds": 0.2,
          "onEnd": [{"target": "Canvas/)" +
           name + R"(", "component": "WrittingShape", "op": "DeactivateWritting"}]}}]})";
}

class FeedbackDisplays : public testing_support::ScoringFixture {
public:
    void SetUp() override {
        buildList(R"(["Play"])");
        std::string writings;
        for (int i = 0; i < 6; ++i)
            writings += writing(i) + ",";
        scene("Play", std::string("[") + kSfx + R"(,
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Orange", "active": false,
              "components": [{"type": "Bonus", "fields": {"color": "Orange"}}]},
             {"name": "BlueA", "active": false, "components": [{"type": "Bonus"}]},
             {"name": "BlueB", "active": false,
              "components": [{"type": "Bonus", "fields": {"color": "Blue"}}]},
             )" + writings +
                          R"(
             {"name": "Bar", "components": [{"type": "BestScoreBar", "fields": {
                "fillInImage": "Canvas/Bar/Fill", "bestScoreText": "Canvas/Bar/Text"}}],
              "children": [
                {"name": "Fill", "components": [{"type": "Image", "fields": {
                   "fillMethod": "Horizontal", "fillAmount": 0.37}}]},
                {"name": "Text", "components": [{"type": "TextLabel", "fields": {"text": "-"}}]}]}]},
          {"name": "Bonus", "components": [{"type": "BonusManager", "fields": {
             "bonusList": ["Canvas/Orange", "Canvas/BlueA", "Canvas/BlueB"]}}]},
          {"name": "Praise", "components": [{"type": "CongratulationWrittings", "fields": {
             "writings": ["Canvas/W0", "Canvas/W1", "Canvas/W2", "Canvas/W3", "Canvas/W4",
                          "Canvas/W5"]}}]}])");
        load("Play");
        step();
    }
    Names shown(std::initializer_list<const char*> among) {
        Names out;
        for (const char* name : among)
            if (object(std::string("Canvas/") + name).activeSelf()) out.insert(name);
        return out;
    }
    Names shownPictures() { return shown({"Orange", "BlueA", "BlueB"}); }
    Names shownWritings() { return shown({"W0", "W1", "W2", "W3", "W4", "W5"}); }
    float fill() { return component<engine::Image>("Canvas/Bar/Fill").fillAmount(); }
    std::string barText() { return component<engine::TextLabel>("Canvas/Bar/Text").text(); }
};

TEST_F(FeedbackDisplays, ABonusShowsItsColoursPicturesAndHidesTheLastOfThemTwoSecondsLater) {
    struct Case {
        const char* name;
        C colour;
        bool sound;
        Names shown, leftAfterTwoSeconds;
    };
    const std::vector<Case> cases = {
        {"one picture", C::Orange, true, {"Orange"}, {}},
        {"two pictures of the colour", C::Blue, true, {"BlueA", "BlueB"}, {"BlueA"}},
        {"no picture of the colour", C::Red, true, {}, {}},
        {"effects off", C::Orange, false, {"Orange"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* p : {"Orange", "BlueA", "BlueB"})
            object(std::string("Canvas/") + p).setActive(false);
        SfxManager::sfxInstance->musicToggle = c.sound;
        const auto before = plays().size();
        GameEvents::ShowBonusScreen.raise(c.colour);
        EXPECT_EQ(shownPictures(), c.shown);
        EXPECT_EQ(playsSince(before),
                  c.sound ? std::vector<std::string>{"BonusSfx"} : std::vector<std::string>{});
        step(114); // 1.9 s
        EXPECT_EQ(shownPictures(), c.shown);
        step(12); // 2.1 s
        EXPECT_EQ(shownPictures(), c.leftAfterTwoSeconds);
    }
}

TEST_F(FeedbackDisplays, ASecondBonusWithinTwoSecondsDoesNotKeepThePictureLonger) {
    GameEvents::ShowBonusScreen.raise(C::Orange);
    step(60);
    GameEvents::ShowBonusScreen.raise(C::Orange);
    step(66); // 2.1 s after the first
    EXPECT_EQ(shownPictures(), Names{});
}

TEST_F(FeedbackDisplays, PraisePicksAWritingAtRandomAndItsPlaceInTheListPicksTheSound) {
    bool praiseSound = false, bonusSound = false;
    for (int n = 0; n < 60 && !(praiseSound && bonusSound); ++n) {
        engine::Random draw = engine().random(); // the draw the display is about to make
        const int expected = draw.range(0, 6);
        const auto before = plays().size();
        GameEvents::ShowCongratulationWrittings.raise();
        EXPECT_EQ(shownWritings(), Names{"W" + std::to_string(expected)});
        const std::string sound = expected <= 3 ? "CongratulationWrittingSfx" : "BonusSfx";
        EXPECT_EQ(playsSince(before), std::vector<std::string>{sound}) << "writing " << expected;
        (expected <= 3 ? praiseSound : bonusSound) = true;
        step(70); // the writing hides itself
        EXPECT_EQ(shownWritings(), Names{});
    }
    EXPECT_TRUE(praiseSound && bonusSound);
}

TEST_F(FeedbackDisplays, WithFourWritingsOrFewerOnlyThePraiseSoundPlays) {
    auto& praise = component<CongratulationWrittings>("Praise");
    praise.writings.resize(4);
    const auto before = plays().size();
    for (int n = 0; n < 20; ++n) {
        GameEvents::ShowCongratulationWrittings.raise();
        step(70);
    }
    const auto played = playsSince(before);
    EXPECT_EQ(played, std::vector<std::string>(20, "CongratulationWrittingSfx"));

    praise.writings.clear();
    GameEvents::ShowCongratulationWrittings.raise(); // nothing to show: nothing happens
    EXPECT_EQ(shownWritings(), Names{});
    EXPECT_EQ(plays().size(), before + 20);
    EXPECT_EQ(errors(), "");
}

TEST_F(FeedbackDisplays, AWritingPopsInAndEndsItsOwnShowing) {
    engine::SceneObject& w = object("Canvas/W2");
    w.setActive(true);
    EXPECT_FLOAT_EQ(w.localScale().x, 0.5f) << "the pop starts small";
    step(30); // 0.5 s
    EXPECT_TRUE(w.activeSelf());
    EXPECT_FLOAT_EQ(w.localScale().x, 1.0f) << "and settles at its own scale";
    step(30); // 1.0 s
    EXPECT_FALSE(w.activeSelf()) << "DeactivateWritting at the end of the showing";

    // Hidden early and shown again, a writing stays its whole time from the new showing.
    w.setActive(true);
    step(30);
    w.setActive(false);
    w.setActive(true);
    step(42); // 1.2 s after the first showing, 0.7 s after the second
    EXPECT_TRUE(w.activeSelf());
    step(24);
    EXPECT_FALSE(w.activeSelf());
}

TEST_F(FeedbackDisplays, TheBarShowsTheBestAndHowFarTheScoreHasCome) {
    EXPECT_FLOAT_EQ(fill(), 0.37f) << "until the first report the scene's own values";
    struct Case {
        std::int32_t current, best;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {0, 120, 0, "120"},
        {60, 120, 0.5f, "120"},
        {120, 120, 1, "120"},
        {0, 0, 0, "0"}, // no best score yet: an empty bar, not a division by zero
    };
    for (const Case& c : cases) {
        GameEvents::UpdateBestScoreBar.raise(c.current, c.best);
        EXPECT_FLOAT_EQ(fill(), c.fill) << c.current << "/" << c.best;
        EXPECT_EQ(barText(), c.text);
    }
}

TEST_F(FeedbackDisplays, TheBarListensAgainAfterADeactivationTheOthersDoNot) {
    for (const char* path : {"Bonus", "Praise", "Canvas/Bar"}) {
        object(path).setActive(false);
        object(path).setActive(true);
    }
    const auto before = plays().size();
    GameEvents::ShowBonusScreen.raise(C::Orange);
    GameEvents::ShowCongratulationWrittings.raise();
    EXPECT_EQ(shownPictures(), Names{});
    EXPECT_EQ(shownWritings(), Names{});
    EXPECT_EQ(plays().size(), before);
    GameEvents::UpdateBestScoreBar.raise(30, 40);
    EXPECT_FLOAT_EQ(fill(), 0.75f);
}

} // namespace
} // namespace quorbel
