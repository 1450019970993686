#include "game/menus/menu_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/menus/BackKey.hpp"
#include "game/menus/Bar.hpp"
#include "game/menus/ButtonSetting.hpp"
#include "game/menus/DailyCalendar.hpp"
#include "game/menus/DailyRun.hpp"
#include "game/menus/DeleteSavedPrefs.hpp"
#include "game/menus/FirstRunHint.hpp"
#include "game/menus/LeaveGame.hpp"
#include "game/menus/LevelGoal.hpp"
#include "game/menus/LevelSelection.hpp"
#include "game/menus/MenuButtons.hpp"
#include "game/menus/MobieNotif.hpp"
#include "game/menus/MoveToNextLevel.hpp"
#include "game/menus/PausePanel.hpp"
#include "game/menus/PlaySettings.hpp"
#include "game/menus/RateMore.hpp"
#include "game/menus/RunMenu.hpp"
#include "game/menus/RunQuestion.hpp"
#include "game/menus/SceneManaging.hpp"
#include "game/menus/StatsKeeper.hpp"
#include "game/menus/StatsScreen.hpp"
#include "game/menus/buttonBack.hpp"

namespace quorbel {

void registerMenuTypes(engine::Registry& registry) {
    registry.component<SceneManaging>("SceneManaging")
        .field("PlaySceneLoad", &SceneManaging::PlaySceneLoad)
        .field("rawImage", &SceneManaging::rawImage)
        .op("ChangeScene", &SceneManaging::ChangeScene)
        .op("QuitGame", &SceneManaging::QuitGame)
        .op("PlayGameButton", &SceneManaging::PlayGameButton)
        .op("sangPlayGame", &SceneManaging::sangPlayGame)
        .op("BackMenuSceneButton", &SceneManaging::BackMenuSceneButton);
    registry.component<LevelGoal>("LevelGoal")
        .field("goal", &LevelGoal::goal)
        .field("goalText", &LevelGoal::goalText)
        .field("completePanel", &LevelGoal::completePanel)
        .field("completeNext", &LevelGoal::completeNext)
        .field("completeLine", &LevelGoal::completeLine)
        .field("failPanel", &LevelGoal::failPanel)
        .field("topBarNext", &LevelGoal::topBarNext)
        .op("TryAgain", &LevelGoal::TryAgain)
        .op("BackToLevels", &LevelGoal::BackToLevels);
    registry.component<MenuButtons>("MenuButtons").op("LoadScene", &MenuButtons::LoadScene);
    registry.component<ButtonSetting>("ButtonSetting")
        .field("PanelSetting", &ButtonSetting::PanelSetting)
        .field("BSetting", &ButtonSetting::BSetting)
        .field("TitleB", &ButtonSetting::TitleB)
        .field("RateButton", &ButtonSetting::RateButton)
        .field("MoreButton", &ButtonSetting::MoreButton)
        .field("FeedbackButton", &ButtonSetting::FeedbackButton)
        .op("ClickButtonPlay", &ButtonSetting::ClickButtonPlay)
        .op("ClickButtonBack", &ButtonSetting::ClickButtonBack)
        .op("ShopButon", &ButtonSetting::ShopButon)
        .op("ClickButtonSetting", &ButtonSetting::ClickButtonSetting)
        .op("ClickButtonExit", &ButtonSetting::ClickButtonExit);
    registry.component<RateMore>("RateMore")
        .op("Rate", &RateMore::Rate)
        .op("More", &RateMore::More)
        .op("Feedback", &RateMore::Feedback);
    registry.component<Bar>("Bar")
        .field("bar", &Bar::bar)
        .field("time", &Bar::time)
        .op("AnimateBar", &Bar::AnimateBar)
        .op("SangStart", &Bar::SangStart);
    registry.component<LevelSelection>("LevelSelection")
        .field("lvlButtons", &LevelSelection::lvlButtons)
        .field("finishedMarks", &LevelSelection::finishedMarks)
        .field("starRows", &LevelSelection::starRows);
    registry.component<MoveToNextLevel>("MoveToNextLevel")
        .field("nextSceneLoad", &MoveToNextLevel::nextSceneLoad)
        .op("CLickButtonNextScene", &MoveToNextLevel::CLickButtonNextScene);
    registry.component<buttonBack>("buttonBack");
    registry.component<DeleteSavedPrefs>("DeleteSavedPrefs");
    registry.component<MobieNotif>("MobieNotif");
    registry.component<PausePanel>("PausePanel")
        .field("panel", &PausePanel::panel)
        .field("endPanels", &PausePanel::endPanels)
        .field("homeScene", &PausePanel::homeScene)
        .field("restartQuestion", &PausePanel::restartQuestion)
        .field("scores", &PausePanel::scores)
        .field("levelGoal", &PausePanel::levelGoal)
        .field("dailyRun", &PausePanel::dailyRun)
        .op("Pause", &PausePanel::Pause)
        .op("Resume", &PausePanel::Resume)
        .op("Restart", &PausePanel::Restart)
        .op("RestartNow", &PausePanel::RestartNow)
        .op("Home", &PausePanel::Home);
    registry.component<BackKey>("BackKey").field("buttons", &BackKey::buttons);
    registry.component<LeaveGame>("LeaveGame")
        .field("dialog", &LeaveGame::dialog)
        .field("settings", &LeaveGame::settings)
        .field("settingsPanel", &LeaveGame::settingsPanel)
        .field("settingsOutX", &LeaveGame::settingsOutX)
        .field("runQuestion", &LeaveGame::runQuestion)
        .op("Ask", &LeaveGame::Ask)
        .op("Leave", &LeaveGame::Leave)
        .op("Stay", &LeaveGame::Stay);
    registry.component<RunQuestion>("RunQuestion")
        .field("pointsLine", &RunQuestion::pointsLine)
        .op("Cancel", &RunQuestion::Cancel);
    registry.component<PlaySettings>("PlaySettings")
        .field("liftLabel", &PlaySettings::liftLabel)
        .field("vibrationRow", &PlaySettings::vibrationRow)
        .field("vibrationLabel", &PlaySettings::vibrationLabel)
        .field("vibrationLook", &PlaySettings::vibrationLook)
        .op("ToggleLift", &PlaySettings::ToggleLift)
        .op("ToggleVibration", &PlaySettings::ToggleVibration);
    registry.component<RunMenu>("RunMenu")
        .field("continueButton", &RunMenu::continueButton)
        .field("playButton", &RunMenu::playButton)
        .field("playPosition", &RunMenu::playPosition)
        .field("playSize", &RunMenu::playSize)
        .field("question", &RunMenu::question)
        .field("navigation", &RunMenu::navigation)
        .op("Play", &RunMenu::Play)
        .op("Continue", &RunMenu::Continue)
        .op("HowToPlay", &RunMenu::HowToPlay);
    registry.component<FirstRunHint>("FirstRunHint")
        .field("hint", &FirstRunHint::hint)
        .field("hand", &FirstRunHint::hand)
        .field("shapeStorage", &FirstRunHint::shapeStorage)
        .field("from", &FirstRunHint::from)
        .field("to", &FirstRunHint::to)
        .field("seconds", &FirstRunHint::seconds);
    registry.component<StatsKeeper>("StatsKeeper")
        .field("grid", &StatsKeeper::grid)
        .field("scores", &StatsKeeper::scores)
        .field("levelGoal", &StatsKeeper::levelGoal);
    registry.component<StatsScreen>("StatsScreen")
        .field("rows", &StatsScreen::rows)
        .field("card", &StatsScreen::card)
        .field("rowStep", &StatsScreen::rowStep)
        .field("cardPadding", &StatsScreen::cardPadding);
    registry.component<DailyRun>("DailyRun")
        .field("scoreText", &DailyRun::scoreText)
        .field("dateText", &DailyRun::dateText)
        .field("endPanel", &DailyRun::endPanel)
        .field("endLine", &DailyRun::endLine)
        .field("calendarScene", &DailyRun::calendarScene)
        .op("TryAgain", &DailyRun::TryAgain)
        .op("BackToCalendar", &DailyRun::BackToCalendar);
    registry.component<DailyCalendar>("DailyCalendar")
        .field("monthText", &DailyCalendar::monthText)
        .field("streakText", &DailyCalendar::streakText)
        .field("todayText", &DailyCalendar::todayText)
        .field("playLabel", &DailyCalendar::playLabel)
        .field("days", &DailyCalendar::days)
        .field("daySprite", &DailyCalendar::daySprite)
        .field("playedSprite", &DailyCalendar::playedSprite)
        .field("todaySprite", &DailyCalendar::todaySprite)
        .field("todayPlayedSprite", &DailyCalendar::todayPlayedSprite)
        .field("gameScene", &DailyCalendar::gameScene)
        .op("Play", &DailyCalendar::Play);
}

} // namespace quorbel
