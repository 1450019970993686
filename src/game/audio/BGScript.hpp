#pragma once
// The background music: one object per run, kept across scene loads. Its audio source
// starts the music by itself when created; the music counts as on while it plays.
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

namespace quorbel {

class BGScript : public engine::Component {
public:
    static inline engine::Ref<BGScript> BgInstance;
    /// The audio source of this object, found on start.
    engine::Ref<engine::AudioSource> Audio;

    void onCreate() override;
    void onStart() override;
};

} // namespace quorbel
