#include "game/menus/ButtonSetting.hpp"

#include "engine/engine.hpp"
#include "engine/services/notifications.hpp"
#include "engine/ui/tween.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void ButtonSetting::onStart() {
    slide(BSetting, {337.5f, 763.58f}, 3.0);
    slide(TitleB, {0, 184.4f}, 1.5);
    slide(RateButton, {337.5f, -172.8f}, 5.0);
    slide(MoreButton, {337.5f, -396.7f}, 5.2);
    slide(FeedbackButton, {337.5f, -624.21f}, 5.4);
}

void ButtonSetting::ClickButtonPlay() {
    engine().loadScene("Game");
    SfxManager::play(&SfxManager::Click);
}

void ButtonSetting::ClickButtonBack() {
    engine().loadScene("MainMenu");
    SfxManager::play(&SfxManager::Click);
}

void ButtonSetting::ShopButon() {
    engine().loadScene("ShopMenu");
    SfxManager::play(&SfxManager::Click);
}

// Every press starts a new slide from wherever the panel is; the latest one wins.
void ButtonSetting::ClickButtonSetting() {
    slide(PanelSetting, {0, 0}, 0.5);
    // The settings are where the reminders are the player's choice: a platform that needs
    // the player's leave to show them asks now.
    engine().system<engine::Notifications>().presenter().askPermission();
    SfxManager::play(&SfxManager::Click);
}

void ButtonSetting::ClickButtonExit() {
    slide(PanelSetting, {1500, 0}, 0.5);
    SfxManager::play(&SfxManager::Click);
}

void ButtonSetting::slide(const engine::Ref<engine::SceneObject>& target, engine::Vec2 to,
                          double seconds) {
    if (engine::SceneObject* object = target.get())
        engine().system<engine::Tweens>().anchorPos(*object, to, seconds);
}

} // namespace quorbel
