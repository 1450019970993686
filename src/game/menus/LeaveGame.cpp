#include "game/menus/LeaveGame.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void LeaveGame::onStart() {
    if (engine::SceneObject* d = dialog.get()) d->setActive(false);
}

bool LeaveGame::settingsIn() const {
    const engine::SceneObject* panel = settingsPanel.get();
    const engine::UiRect* rect = panel ? panel->rect() : nullptr;
    // Half-way out counts as out: a second press while it slides away asks to leave.
    return rect && rect->anchoredPosition().x < settingsOutX / 2;
}

void LeaveGame::onUpdate() {
    if (!engine().input().getKeyDown(engine::Key::Escape)) return;
    const engine::SceneObject* d = dialog.get();
    if (RunQuestion* question = runQuestion.get(); question && question->asking())
        question->Cancel();
    else if (d && d->activeSelf())
        Stay();
    else if (settingsIn() && settings)
        settings->ClickButtonExit();
    else
        Ask();
}

void LeaveGame::Ask() {
    if (engine::SceneObject* d = dialog.get()) d->setActive(true);
    SfxManager::play(&SfxManager::Click);
}

void LeaveGame::Leave() {
    SfxManager::play(&SfxManager::Click);
    engine().quit();
}

void LeaveGame::Stay() {
    if (engine::SceneObject* d = dialog.get()) d->setActive(false);
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
