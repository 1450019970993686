#include "game/scoring/BonusManager.hpp"

#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/Bonus.hpp"

namespace quorbel {

void BonusManager::onStart() {
    GameEvents::ShowBonusScreen.subscribe<&BonusManager::ShowBonusScreen>(*this);
}

void BonusManager::onDisable() {
    GameEvents::ShowBonusScreen.unsubscribe<&BonusManager::ShowBonusScreen>(*this);
}

void BonusManager::ShowBonusScreen(Config::SquareColor color) {
    SfxManager::play(&SfxManager::BonusSfx);
    // Every picture of the colour is shown; only the last of them is hidden again.
    engine::Ref<engine::SceneObject> shown;
    for (const auto& picture : bonusList) {
        if (picture->getComponent<Bonus>()->color != color) continue;
        picture->setActive(true);
        shown = picture;
    }
    startRoutine(DeactivateBonus(shown));
}

engine::Routine BonusManager::DeactivateBonus(engine::Ref<engine::SceneObject> obj) {
    co_await engine::WaitForSeconds{2};
    if (obj) obj->setActive(false);
}

} // namespace quorbel
