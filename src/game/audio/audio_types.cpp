#include "game/audio/audio_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/registry.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/audio/SoundManager.hpp"

namespace quorbel {

void registerAudioTypes(engine::Registry& registry) {
    registry.component<SfxManager>("SfxManager")
        .field("Audio", &SfxManager::Audio)
        .field("Click", &SfxManager::Click)
        .field("CongratulationWrittingSfx", &SfxManager::CongratulationWrittingSfx)
        .field("BonusSfx", &SfxManager::BonusSfx)
        .field("dragSquareSfx", &SfxManager::dragSquareSfx)
        .field("scoreAdd", &SfxManager::scoreAdd)
        .field("panelLoseGame", &SfxManager::panelLoseGame)
        .field("clearOne", &SfxManager::clearOne)
        .field("clearTwo", &SfxManager::clearTwo)
        .field("clearThree", &SfxManager::clearThree)
        .field("dropRefused", &SfxManager::dropRefused)
        .field("musicToggle", &SfxManager::musicToggle);
    registry.component<BGScript>("BGScript");
    registry.component<SoundManager>("SoundManager")
        .field("toggleMusictxt", &SoundManager::toggleMusictxt)
        .field("toggleFxtxt", &SoundManager::toggleFxtxt)
        .field("musicSwitchLook", &SoundManager::musicSwitchLook)
        .field("fxSwitchLook", &SoundManager::fxSwitchLook)
        .op("SfxToggle", &SoundManager::SfxToggle)
        .op("MusicToggle", &SoundManager::MusicToggle);
}

} // namespace quorbel
