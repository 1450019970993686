// The menus as a player walks them: the splash, the main menu's buttons and settings panel,
// the outside links, the level picker, the level scenes' next-level button, the log switch
// and the developer key, all in the real scene files, headless.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/Bar.hpp"
#include "game/menus/ButtonSetting.hpp"
#include "game/menus/LevelGoal.hpp"
#include "game/menus/MoveToNextLevel.hpp"
#include "game/menus/RateMore.hpp"
#include "platform/headless/headless_url_opener.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;
using V = engine::Vec2;

class Menus : public MenuFixture {};

// The timer and the bar are independent. A bar of 1 or 4 seconds is full by 4.9 s and waits, while
// one of 9 seconds is cut off part way; the scene changes between 4.9 and 5.1 s in all three
// cases.
TEST_F(Menus, TheSplashOpensTheMainMenuAfterFiveSecondsWhateverTheBarTakes) {
    struct Case {
        int barSeconds;
        bool fullWhenLeaving;
    };
    for (const Case c : {Case{1, true}, Case{4, true}, Case{9, false}}) {
        freshStart();
        ASSERT_TRUE(load("Splash")) << errors();
        component<quorbel::Bar>("Loader").time = c.barSeconds; // before its start
        engine::SceneObject& fill = object("Canvas/LoadingTrack/Fill");
        const float startScale = fill.localScale().x;
        seconds(4.9);
        EXPECT_EQ(scene(), "Splash") << c.barSeconds;
        EXPECT_GT(fill.localScale().x, startScale) << "the bar fills from where it starts";
        // The fill belongs to the splash scene, so its scale is copied now; after the next 0.2 s
        // that scene is gone and the reference must not be used.
        const float atLeaving = fill.localScale().x;
        seconds(0.2);
        EXPECT_EQ(scene(), "MainMenu") << c.barSeconds;
        if (c.fullWhenLeaving)
            EXPECT_FLOAT_EQ(atLeaving, 1.0f) << c.barSeconds;
        else
            EXPECT_LT(atLeaving, 0.9f) << c.barSeconds;
    }
    EXPECT_EQ(errors(), "");
}

// The sound objects come with the splash and have to survive each later scene change, with their
// state and without being doubled.
TEST_F(Menus, TheSplashsSoundServicesLastTheWholeRunOnce) {
    open("Splash");
    seconds(5.5);
    ASSERT_EQ(scene(), "MainMenu");
    // Serves as a mark: if a later scene put another manager in place of this one, the changed
    // value would not be expected to last through the level picker and back.
    quorbel::SfxManager::sfxInstance->musicToggle = false;
    click("Canvas/Buttons/Levels");
    click("Canvas/Back");
    step();
    ASSERT_EQ(scene(), "MainMenu");
    EXPECT_EQ(objectsNamed("SfxManager"), 1);
    EXPECT_EQ(objectsNamed("Music"), 1);
    EXPECT_FALSE(quorbel::SfxManager::sfxInstance->musicToggle);
    EXPECT_TRUE(quorbel::BGScript::BgInstance->Audio->isPlaying());
    EXPECT_EQ(played("music"), 1) << "the copies in later scenes stay silent";
}

TEST_F(Menus, EveryMenuButtonOpensItsSceneAndItsBackButtonReturns) {
    struct Case {
        const char* button;
        const char* opens;
        int clicks; ///< click sounds of the way there and back
    };
    const Case cases[] = {
        {"Canvas/Buttons/Play", "Game", 1},           {"Canvas/Buttons/Shop", "ShopMenu", 2},
        {"Canvas/Buttons/Levels", "LevelSelect", 1},  {"Canvas/Buttons/Decorate", "Decorations", 1},
        {"Canvas/Buttons/MiniGame", "BeginScene", 1}, {"Canvas/Stats", "Stats", 1},
    };
    open("Splash");
    seconds(5.5);
    for (const Case& c : cases) {
        ASSERT_TRUE(load("MainMenu"));
        step();
        const int clicksBefore = played("Click");
        click(c.button);
        EXPECT_EQ(scene(), c.opens) << c.button;
        if (std::string(c.opens) != "Game") {
            click("Canvas/Back");
            EXPECT_EQ(scene(), "MainMenu") << c.opens;
        }
        EXPECT_EQ(played("Click") - clicksBefore, c.clicks) << c.button;
    }
    EXPECT_EQ(errors(), "");
}

// The same path, Canvas/Back, names a different button in each scene: from PlayScene it goes one
// level up to BeginScene, and only from there to the main menu.
TEST_F(Menus, TheMiniGameScenesLeadToEachOtherAndBack) {
    open("Splash");
    open("BeginScene");
    click("Canvas/Play");
    EXPECT_EQ(scene(), "PlayScene");
    click("Canvas/Back");
    EXPECT_EQ(scene(), "BeginScene");
    click("Canvas/Back");
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Menus, TheTitleAndTheButtonsSlideToTheirPlaces) {
    open("Splash");
    open("MainMenu");
    struct Case {
        const char* path;
        V end;
    };
    const Case cases[] = {
        {"Canvas/Settings", {337.5f, 763.58f}},        {"Canvas/Title", {0, 184.4f}},
        {"Canvas/Panel/Rate", {337.5f, -172.8f}},      {"Canvas/Panel/More", {337.5f, -396.7f}},
        {"Canvas/Panel/Feedback", {337.5f, -624.21f}},
    };
    // Nothing may stand at its end position yet; otherwise the checks after the wait would pass
    // even if nothing had moved.
    for (const Case& c : cases)
        EXPECT_FALSE(anchoredPosition(c.path) == c.end) << c.path;
    // Long enough for the slowest of the five slides; the settings button alone is already in
    // place after 3.5 s.
    seconds(5.5);
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(anchoredPosition(c.path).x, c.end.x) << c.path;
        EXPECT_FLOAT_EQ(anchoredPosition(c.path).y, c.end.y) << c.path;
    }
}

// A slide is given 0.6 s to finish. The panel rests at x = 0 when open and at x = 1500, to the
// right, when closed, and each press must lead to the end it asks for, whatever the panel is doing
// at the time.
TEST_F(Menus, TheSettingsPanelSlidesInAndOutOnEveryPress) {
    open("Splash");
    open("MainMenu");
    seconds(3.5); // the settings button is in place
    const V in{0, 0}, out{1500, 0};
    EXPECT_EQ(anchoredPosition("Canvas/Panel"), out);
    const int clicks = played("Click");
    click("Canvas/Settings");
    seconds(0.6);
    EXPECT_EQ(anchoredPosition("Canvas/Panel"), in);
    click("Canvas/Panel/Close");
    seconds(0.6);
    EXPECT_EQ(anchoredPosition("Canvas/Panel"), out);

    click("Canvas/Settings");
    seconds(0.6);
    ASSERT_EQ(anchoredPosition("Canvas/Panel"), in);
    // Presses while it is in, or half way, start a new slide from where it is.
    auto& menu = component<quorbel::ButtonSetting>("Navigation");
    // The handlers are called directly from here on, so the presses do not depend on what lies
    // under the pointer while the panel is open or moving.
    menu.ClickButtonSetting();
    seconds(0.6);
    EXPECT_EQ(anchoredPosition("Canvas/Panel"), in);
    menu.ClickButtonExit();
    // Shorter than the 0.6 s of a full slide, so the next two calls each interrupt one that is
    // still running. The last call decides where the panel comes to rest.
    seconds(0.2);
    menu.ClickButtonSetting();
    seconds(0.1);
    menu.ClickButtonExit();
    seconds(0.6);
    EXPECT_EQ(anchoredPosition("Canvas/Panel"), out);
    // Three clicks by pointer and four direct calls make 7: every press sounds, also the one that
    // asks for the state the panel is already in.
    EXPECT_EQ(played("Click") - clicks, 7);
}

// The click goes to the place of the Play button, which now lies beneath the panel. The panel has
// to take it, or a player could start a game through the open settings.
TEST_F(Menus, TheOpenPanelCoversTheMenuButtons) {
    open("Splash");
    open("MainMenu");
    click("Canvas/Settings");
    seconds(0.6);
    click("Canvas/Buttons/Play");
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Menus, TheSwitchesTurnEffectsAndMusicOffAndOnAndSayWhatTheyWillDo) {
    open("Splash");
    open("MainMenu");
    click("Canvas/Settings");
    seconds(0.6);
    auto label = [&](const char* path) { return component<engine::TextLabel>(path).text(); };
    const char* fx = "Canvas/Panel/SoundSwitch/Label";
    const char* music = "Canvas/Panel/MusicSwitch/Label";
    EXPECT_EQ(label(fx), "OFF");
    EXPECT_EQ(label(music), "OFF");

    click("Canvas/Panel/SoundSwitch");
    EXPECT_EQ(label(fx), "ON");
    EXPECT_FALSE(quorbel::SfxManager::sfxInstance->musicToggle);
    const int clicks = played("Click");
    click("Canvas/Panel/Close");
    EXPECT_EQ(played("Click"), clicks) << "effects are off";

    click("Canvas/Settings");
    seconds(0.6);
    click("Canvas/Panel/MusicSwitch");
    EXPECT_EQ(label(music), "ON");
    EXPECT_FALSE(quorbel::BGScript::BgInstance->Audio->isPlaying());

    open("MainMenu"); // the labels of a new menu follow the switches
    EXPECT_EQ(label(fx), "ON");
    EXPECT_EQ(label(music), "ON");
    click("Canvas/Settings");
    seconds(0.6);
    click("Canvas/Panel/SoundSwitch");
    click("Canvas/Panel/MusicSwitch");
    EXPECT_EQ(label(fx), "OFF");
    EXPECT_EQ(label(music), "OFF");
    EXPECT_TRUE(quorbel::SfxManager::sfxInstance->musicToggle);
    EXPECT_TRUE(quorbel::BGScript::BgInstance->Audio->isPlaying());
}

TEST_F(Menus, EachLinkHandsItsAddressFromTheSettingsFileToTheUrlOpener) {
    const auto links = quorbel::LinkSettings::load(
        std::filesystem::path(QUORBEL_ASSETS_DIR) / quorbel::LinkSettings::file, "links");
    struct Case {
        const char* button;
        std::string address;
    };
    const Case cases[] = {{"Canvas/Panel/Rate", links.rateUrl},
                          {"Canvas/Panel/More", links.moreUrl},
                          {"Canvas/Panel/Feedback", links.feedbackUrl}};
    open("Splash");
    open("MainMenu");
    seconds(5.5); // the link buttons are in place
    click("Canvas/Settings");
    seconds(0.6);
    auto* opener = engine::headlessOpener(engine().system<engine::UrlOpener>());
    ASSERT_NE(opener, nullptr);
    for (const Case& c : cases) {
        opener->clear();
        click(c.button);
        EXPECT_EQ(opener->opened(), std::vector<std::string>{c.address}) << c.button;
        EXPECT_EQ(scene(), "MainMenu");
    }
    EXPECT_TRUE(links.feedbackUrl.starts_with("mailto:"));
}

TEST_F(Menus, OnlyTheUnlockedLevelsCanBeChosen) {
    struct Case {
        int levelAt; ///< 0: nothing stored
        int usable;
    };
    for (const Case c : {Case{0, 1}, Case{5, 4}, Case{7, 6}}) {
        freshStart();
        if (c.levelAt) engine().prefs().setInt("levelAt", c.levelAt);
        open("Splash");
        open("LevelSelect");
        for (int i = 0; i < 6; ++i) {
            const std::string path = "Canvas/Grid/Level" + std::to_string(i + 1);
            EXPECT_EQ(component<engine::Button>(path).interactable(), i < c.usable)
                << "levelAt " << c.levelAt << ", button " << i;
        }
        if (c.usable < 6) {
            click("Canvas/Grid/Level" + std::to_string(c.usable + 1));
            EXPECT_EQ(scene(), "LevelSelect") << "a locked level does not open";
        }
        click("Canvas/Grid/Level" + std::to_string(c.usable));
        EXPECT_EQ(buildIndex(), c.usable + 1) << "button i opens build index i + 2";
    }
}

TEST_F(Menus, ThePickerMarksTheFinishedLevels) {
    struct Case {
        const char* saved;
        int levelAt;               ///< 0: nothing stored
        std::vector<int> doneKeys; ///< build indexes stored as finished, with 1
        std::vector<int> marked;   ///< the levels (1 to 6) that show the mark
    };
    const Case cases[] = {
        {"nothing", 0, {}, {}},
        {"the first level done", 3, {2}, {1}},
        {"an older save: only levelAt", 5, {}, {1, 2, 3}},
        {"every level done", 7, {2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}},
        {"the last level done", 7, {7}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        freshStart();
        if (c.levelAt) engine().prefs().setInt("levelAt", c.levelAt);
        for (const int index : c.doneKeys)
            engine().prefs().setInt("LevelDone_" + std::to_string(index), 1);
        open("Splash");
        open("LevelSelect");
        for (int level = 1; level <= 6; ++level) {
            const bool marked =
                std::find(c.marked.begin(), c.marked.end(), level) != c.marked.end();
            EXPECT_EQ(
                object("Canvas/Grid/Level" + std::to_string(level) + "/Done").activeInHierarchy(),
                marked)
                << "level " << level;
        }
    }
}

// The stored value is used directly as a build index, and 2, the first level, stands in when
// nothing is stored. The checks at 2.8 and 3.1 s enclose the delay of three seconds.
TEST_F(Menus, TheDelayedPlayOpensTheFurthestLevelThreeSecondsLater) {
    for (const int levelAt : {0, 5}) {
        freshStart();
        if (levelAt) engine().prefs().setInt("levelAt", levelAt);
        open("Splash");
        open("LevelSelect");
        EXPECT_FALSE(object("Canvas/Loading").activeSelf());
        click("Canvas/Continue");
        EXPECT_TRUE(object("Canvas/Loading").activeSelf());
        seconds(2.8);
        EXPECT_EQ(scene(), "LevelSelect");
        seconds(0.3);
        EXPECT_EQ(buildIndex(), levelAt ? levelAt : 2);
    }
}

TEST_F(Menus, TheNextLevelButtonMovesOnAndRecordsProgress) {
    struct Case {
        int from;
        int stored; ///< 0: nothing stored
        int opens;
        int storedAfter;
    };
    const Case cases[] = {{2, 0, 3, 3}, {3, 6, 4, 6}, {6, 2, 7, 7}, {7, 0, 7, 0}};
    for (const Case& c : cases) {
        freshStart(true);
        if (c.stored) engine().prefs().setInt("levelAt", c.stored);
        open("Splash");
        open(engine().assets().buildList().at(static_cast<std::size_t>(c.from)));
        // The level's goal is reached: its panel offers the next level, except on the last.
        quorbel::GameEvents::AddScores.raise(component<quorbel::LevelGoal>("Level").goal);
        waitForTheEnd();
        ASSERT_TRUE(object("LevelComplete").activeSelf()) << "from " << c.from;
        EXPECT_EQ(object("LevelComplete/Panel/Next").activeSelf(), c.from != 7);
        if (c.from != 7)
            click("LevelComplete/Panel/Next");
        else
            component<quorbel::MoveToNextLevel>("Level").CLickButtonNextScene();
        step();
        EXPECT_EQ(buildIndex(), c.opens) << "from " << c.from;
        EXPECT_EQ(engine().prefs().getInt("levelAt", 0), c.storedAfter) << "from " << c.from;
        EXPECT_EQ(engine().prefs().hasKey("levelAt"), c.storedAfter != 0);
        const auto [written, dropped] = debugLines("You Completed ALL Levels");
        EXPECT_EQ(written, c.from == 7 ? 1 : 0) << "from " << c.from;
        EXPECT_EQ(dropped, 0);
    }
}

TEST_F(Menus, ThePickerShowsNoStrayCellAndARandomBackdrop) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        restart(seed);
        open("LevelSelect");
        engine().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            std::string picture;
            if (const auto* i = o.getComponent<engine::Image>()) picture = i->sprite();
            if (const auto* r = o.getComponent<engine::RawImage>()) picture = r->texture();
            EXPECT_NE(picture.rfind("cells/", 0), 0u) << o.path() << " shows " << picture;
        });
        const std::string backdrop = component<engine::RawImage>("Backdrop/Random").texture();
        EXPECT_TRUE(backdrop == "backdrop.svg" || backdrop.rfind("menus/backdrop-", 0) == 0)
            << backdrop;
    }
}

TEST_F(Menus, ALevelsPausePanelLeadsBackToThePicker) {
    open("Splash");
    open("Level3");
    click("Canvas/TopBar/Pause");
    step();
    EXPECT_EQ(scene(), "Level3") << "the level in progress is not left at one press";
    click("PauseMenu/Panel/LevelsButton");
    step();
    EXPECT_EQ(scene(), "LevelSelect");
    EXPECT_EQ(played("Click"), 2);
}

TEST_F(Menus, TheDebugLogIsOffOutsideDevelopmentModeOnceTheMenuStarts) {
    for (const bool dev : {false, true}) {
        freshStart(dev);
        open("Splash");
        EXPECT_TRUE(engine().log().enabled());
        seconds(5.5);
        ASSERT_EQ(scene(), "MainMenu");
        EXPECT_EQ(engine().log().enabled(), dev);
        open("Level6");
        component<quorbel::MoveToNextLevel>("Level").CLickButtonNextScene();
        EXPECT_EQ(debugLines("You Completed ALL Levels"), std::make_pair(1, dev ? 0 : 1));
        open("MainMenu");
        EXPECT_EQ(engine().log().enabled(), dev) << "nothing switches it on again";
        engine().log().error("a file is damaged");
        EXPECT_FALSE(engine().log().lines().back().dropped) << "the error log stays on";
    }
}

TEST_F(Menus, TheDeveloperKeyWipesThePreferencesInDevelopmentModeOnly) {
    for (const bool dev : {false, true}) {
        freshStart(dev);
        auto& prefs = engine().prefs();
        prefs.setInt("ScoreCa", 900);
        prefs.setInt("levelAt", 5);
        prefs.setInt("LevelDone_4", 1);
        prefs.setString("Sound", "True");
        for (const char* setting : {"PieceLift", "SoundOn", "MusicOn", "VibrationOn"})
            prefs.setInt(setting, setting == std::string("PieceLift") ? 1 : 0);
        const auto bestScore = dataDir() / "saves" / "bsdat.dat";
        std::filesystem::create_directories(bestScore.parent_path());
        testing_support::writeBytes(bestScore, "best");
        open("Splash");
        open("MainMenu");
        runner().tapKey(engine::Key::M);
        step(2);
        EXPECT_EQ(prefs.entries().empty(), dev) << (dev ? "development" : "player");
        EXPECT_EQ(prefs.getInt("ScoreCa"), dev ? 0 : 900);
        EXPECT_EQ(prefs.hasKey("LevelDone_4"), !dev);
        EXPECT_EQ(prefs.hasKey("PieceLift"), !dev) << "the player's settings go too";
        EXPECT_TRUE(std::filesystem::exists(bestScore)) << "the best score is not a preference";
    }
}

// Reads the scene descriptions without loading the scenes, and counts the component by its type
// name in the whole object tree. Copied into another scene, the key could wipe a player's data
// from there in development mode.
TEST_F(Menus, TheDeveloperKeyIsOnlyInTheMainMenu) {
    for (const std::string& scene : engine().assets().buildList()) {
        auto desc = engine().assets().scene(scene);
        int keys = 0;
        // A std::function because the lambda calls itself for the children, which it could not do
        // through an auto variable.
        std::function<void(const engine::ObjectDesc&)> count = [&](const engine::ObjectDesc& o) {
            for (const auto& c : o.components)
                keys += c.type->name == "DeleteSavedPrefs" ? 1 : 0;
            for (const auto& child : o.children)
                count(child);
        };
        for (const auto& root : desc->roots)
            count(root);
        EXPECT_EQ(keys, scene == "MainMenu" ? 1 : 0) << scene;
    }
}

} // namespace
