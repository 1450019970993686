#pragma once
// The audio system: owns the audio device and hands sources their voices. Made on first
// use through Engine::system<AudioSystem>(); it starts with the device the back end's
// services make, and a back end may replace it with setDevice().
//
// Replacing the device forgets every voice of the old one: requests for those voices go
// nowhere (the new device might have handed out the same ids to other sounds), and the
// old device's own clean-up decides whether they go quiet.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/engine.hpp"

namespace engine {

/// A voice handed out by the audio system: its device and the device's id for it.
struct Voice {
    std::uint32_t device = 0;
    VoiceId id = 0;
    explicit operator bool() const { return id != 0; }
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);

    [[nodiscard]] AudioDevice& device() { return *device_; }
    /// Installs a device; nullptr puts a fresh one of the back end's own back.
    void setDevice(std::unique_ptr<AudioDevice> device);

    /// A voice that is false when the device could not play the sound.
    Voice play(const PlayRequest& request);
    /// Told of every sound requested, before the device plays it (traces use it).
    std::function<void(const PlayRequest&)> onPlay;
    void stop(Voice voice);
    void pause(Voice voice);
    void resume(Voice voice);
    void setMuted(Voice voice, bool muted);

    /// While held (a full-screen advertisement is up), looping sounds, the music, stand
    /// paused, those started meanwhile too; releasing resumes the ones the game did not
    /// pause itself. Short sounds play on.
    void holdLoops(bool held);
    [[nodiscard]] bool loopsHeld() const { return held_; }

    /// The clock sounds follow: the engine's real time.
    [[nodiscard]] double now() const { return engine_.time().realtime; }

private:
    AudioDevice* current(Voice voice) {
        return voice && voice.device == generation_ ? device_.get() : nullptr;
    }

    struct Loop {
        VoiceId id;
        bool pausedByGame;
    };
    Loop* loopOf(Voice voice);

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::uint32_t generation_ = 1;
    std::vector<Loop> loops_; // looping voices of the current device, until stopped
    bool held_ = false;
};

} // namespace engine
