#pragma once
// The tap mini-game's sound: plays its clips, and music when the scene gives it one (the
// menus' music goes on otherwise), muted unless the game's sound switch
// (keys::kTapSound) is on.
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/fwd.hpp"

namespace quorbel {

class AudioController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioClip> backgroundMusic;
    engine::Ref<engine::AudioClip> playerDies;
    engine::Ref<engine::AudioClip> collectStar;
    engine::Ref<engine::AudioClip> tapScreen;

    static AudioController* instance() { return instance_.get(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void playBackgroundMusic();
    void playPlayerDiesClip();
    void playCollectStarClip();
    void playTapClip();

private:
    static inline engine::Ref<AudioController> instance_;
};

} // namespace quorbel
