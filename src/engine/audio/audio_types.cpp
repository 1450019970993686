#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

/// A clip's "synth": kept as written, for the synthesiser to read when the clip first plays.
template <> struct FieldCodec<SynthDescription> {
    static void read(const Json& v, SynthDescription& out, FieldContext&) {
        out = SynthDescription(v);
    }
};

void registerAudioTypes(Registry& registry) {
    registry.asset<AudioClip>("AudioClip")
        .field("name", &AudioClip::name)
        .field("duration", &AudioClip::duration)
        .field("synth", &AudioClip::synth)
        .field("file", &AudioClip::file);
    registry.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .op("Play", &AudioSource::Play)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("Stop", &AudioSource::Stop);
}

} // namespace engine
