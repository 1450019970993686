#include "game/menus/RunMenu.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/RunSaves.hpp"

namespace quorbel {

void RunMenu::onStart() {
    const bool saved = engine().system<RunSaves>().exists();
    if (engine::SceneObject* button = continueButton.get()) button->setActive(saved);
    if (!saved) return;
    if (engine::SceneObject* play = playButton.get())
        if (engine::UiRect* rect = play->rect()) {
            rect->setAnchoredPosition(playPosition);
            rect->setSizeDelta(playSize);
        }
}

void RunMenu::Play() {
    const std::optional<SavedRun> saved = engine().system<RunSaves>().load();
    if (RunQuestion* q = question.get(); q && saved && saved->score > 0)
        q->Ask(saved->score);
    else if (ButtonSetting* settings = navigation.get())
        settings->ClickButtonPlay();
}

void RunMenu::Continue() {
    engine().system<RunSaves>().requestContinue();
    engine().loadScene("Game");
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel

namespace quorbel {

void RunMenu::HowToPlay() {
    engine().prefs().deleteKey(keys::kHintSeen);
    RunSaves& saves = engine().system<RunSaves>();
    if (saves.exists()) saves.requestContinue();
    engine().loadScene("Game");
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
