#pragma once
// The shared sound-effect service: one per run, kept across scene loads. Every effect of
// the game is played through it, and only while its effects switch (musicToggle, which
// despite its name governs effects only) is on.
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/fwd.hpp"

namespace quorbel {

class SfxManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> Audio;
    engine::Ref<engine::AudioClip> Click;
    engine::Ref<engine::AudioClip> CongratulationWrittingSfx;
    engine::Ref<engine::AudioClip> BonusSfx;
    engine::Ref<engine::AudioClip> dragSquareSfx;
    engine::Ref<engine::AudioClip> scoreAdd;
    engine::Ref<engine::AudioClip> panelLoseGame;
    /// A clear that grows with the lines one move cleared (one, two, three or more), and a
    /// soft sound for a refused drop; played beside the clips above.
    engine::Ref<engine::AudioClip> clearOne;
    engine::Ref<engine::AudioClip> clearTwo;
    engine::Ref<engine::AudioClip> clearThree;
    engine::Ref<engine::AudioClip> dropRefused;
    /// The sound-effects switch; on until the player turns it off, as saved ("SoundOn").
    bool musicToggle = true;

    /// The live service; set by the first one created.
    static inline engine::Ref<SfxManager> sfxInstance;

    void onCreate() override;

    /// Plays one of the service's clips once, overlapping what plays, when effects are on.
    static void play(engine::Ref<engine::AudioClip> SfxManager::*clip);
    /// The clear of a move that cleared `lines` lines (nothing for none).
    static void playClear(int lines);
};

/// Keeps the first live instance of a component type and removes later copies with their
/// whole object; the kept one survives scene loads.
template <class T> bool keepSingleInstance(T& self, engine::Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        self.engine().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.engine().keepAcrossLoads(self.gameObject());
    return true;
}

} // namespace quorbel
