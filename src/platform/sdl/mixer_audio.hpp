#pragma once
// The audio device of the SDL backend: SDL_mixer plays the game's sounds.
//
// Each clip is synthesised once, from its "synth" description, into a chunk in the output
// format (44.1 kHz, 16 bits, stereo; SDL converts for the sound card) and kept until the
// device closes; a clip with a recording instead reads its file once. A clip of
// kSynthesizeAsideSeconds or more (the music) is synthesised on a worker thread: its voice
// is valid at once and starts sounding at the first update() after the samples are ready. Every
// play takes a free channel, so one-shots overlap; a loop plays with loops = -1. Pause, resume,
// stop and mute act on the voice's channel; mute sets the channel's volume to 0 and lets it play
// on.
//
// SDL_mixer reports finished channels from its audio thread. That callback only writes the
// channel number into a locked list; the device reads the list on the main thread at every
// call (and in update()), so the audio thread never touches a voice or anything of the
// engine. Channels are reused: the voices started on a channel wait in a queue and each
// "finished" report ends the oldest, which keeps a late report from ending a newer sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {

class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kSampleRate = 44100;
    static constexpr double kSynthesizeAsideSeconds = 2.0;

    /// Opens the sound output; nullptr with the reason in `why` when there is none (no
    /// sound card, no server, or SDL's "dummy" driver, which only pretends). Only one
    /// device may be open at a time.
    static std::unique_ptr<MixerAudioDevice> open(std::filesystem::path assetsDir, Log& log,
                                                  std::string& why);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;

    /// Takes in the channels that finished and the clips synthesised meanwhile; the window
    /// calls it every frame.
    void update();
    /// Voices playing or paused (after taking in the finished channels).
    [[nodiscard]] std::size_t liveVoices();
    /// How many times a clip (by name) was started on a channel.
    [[nodiscard]] std::uint64_t playsOf(std::string_view clip) const;
    /// The SDL audio driver in use ("pulseaudio", "alsa", "disk", ...).
    [[nodiscard]] const std::string& driver() const;

private:
    struct Impl;
    explicit MixerAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::sdl
