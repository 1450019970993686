#pragma once
// A component that plays clips through the audio system.
//
// - Play() starts the clip from the beginning, stopping the source's previous Play()
//   sound; PlayOneShot() adds a sound of its own that overlaps whatever plays already
//   and never loops. A source that is not active and enabled, or has no clip, plays
//   nothing.
// - Pause(), UnPause(), Stop() and setMute() act on every sound of the source, one-shots
//   included; new sounds start unpaused and with the source's mute state.
// - isPlaying() is about the Play() sound only: true from Play() until Stop() or, for a
//   clip that does not loop, until it has played for its duration in real time (sounds
//   go on while the time scale is 0). A paused sound is not playing, and its paused time
//   does not count.
// - loop and volume are read when a sound starts.
// - playOnAwake plays once, when the source is first enabled (a scene load, instantiate,
//   or the first activation), unless its object is already queued for destruction: the
//   duplicate of a kept music object that removes itself at creation stays silent, as
//   long as the component that removes it comes before the source.
// - Hiding the object stops a looping Play() sound; sounds that end by themselves play
//   on. Showing it again does not restart anything. Destroying the source (with its
//   object, or at a scene load) stops every sound it has.
#include <optional>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/voice_clock.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

class AudioClip;

class Registry;

class AudioSource final : public Component {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1; ///< 0 to 1

    void Play();
    /// Plays `oneShot` once at volume times `volumeScale`; nothing when it is null.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    [[nodiscard]] bool isPlaying() const;

    void setMute(bool mute);
    [[nodiscard]] bool isMuted() const { return mute_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend void registerAudioTypes(Registry& registry);

    struct Sound {
        Voice voice;
        VoiceClock clock;
        double duration = 0;
        bool loop = false;
    };

    [[nodiscard]] bool hasSounds() const { return main_ || !oneShots_.empty(); }
    std::optional<Sound> start(AudioSystem& audio, const AudioClip& played, bool loops, float gain);
    void forgetEnded(double now);
    template <class F> void eachSound(F&& f) {
        if (main_) f(*main_);
        for (Sound& s : oneShots_)
            f(s);
    }

    bool mute_ = false;
    bool awake_ = false;
    std::optional<Sound> main_;
    std::vector<Sound> oneShots_;
};

} // namespace engine
