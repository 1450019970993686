#include "game/scoring/CongratulationWrittings.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void CongratulationWrittings::onStart() {
    GameEvents::ShowCongratulationWrittings
        .subscribe<&CongratulationWrittings::ShowCongratulationWrittings>(*this);
}

void CongratulationWrittings::onDisable() {
    GameEvents::ShowCongratulationWrittings
        .unsubscribe<&CongratulationWrittings::ShowCongratulationWrittings>(*this);
}

void CongratulationWrittings::ShowCongratulationWrittings() {
    if (writings.empty()) return; // nothing to praise with
    const int i = engine().random().range(0, static_cast<int>(writings.size()));
    writings[static_cast<std::size_t>(i)]->setActive(true);
    if (i <= 3)
        SfxManager::play(&SfxManager::CongratulationWrittingSfx);
    else
        SfxManager::play(&SfxManager::BonusSfx);
}

} // namespace quorbel
