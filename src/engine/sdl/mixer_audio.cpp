#include "engine/sdl/mixer_audio.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio_clip.hpp"
#include "engine/sdl/handles.hpp"
#include "engine/synth.hpp"

namespace engine::sdl {

namespace {

/// Channels SDL_mixer reported finished, written by its callback on the audio thread
/// (or on the main thread, from inside Mix_HaltChannel) and read on the main thread.
struct FinishedChannels {
    std::mutex mutex;
    std::vector<int> channels;
    // Set once the mixer is open and cleared last in ~Impl, so a second device cannot open while
    // the first still uses the mixer.
    bool deviceOpen = false;
};

// The mixer's callback is a plain function without a user pointer, so the list has to be reachable
// without a device. open() uses it before installing the callback, so it is built by then.
FinishedChannels& finishedChannels() {
    static FinishedChannels finished;
    return finished;
}

// Repeated numbers are kept on purpose: a channel that finishes, is reused and finishes again
// between two drains has to end two voices.
void onChannelFinished(int channel) {
    FinishedChannels& f = finishedChannels();
    const std::lock_guard lock(f.mutex);
    f.channels.push_back(channel);
}

// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.3 gives 38.4 and so 38, and 1.7 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct MixerAudioDevice::Impl {
    struct Sound {
        std::vector<std::int16_t> samples; // the chunk plays from these
        ChunkPtr chunk;                    // declared after: freed first
    };
    struct Playing {
        int channel = -1;
        float volume = 1;
        bool muted = false;
    };

    std::filesystem::path assetsDir;
    Log* log = nullptr;
    // Declared ahead of the sounds and released after the destructor body, so the subsystem
    // outlasts the mixer and the chunks.
    Subsystem audio{SDL_INIT_AUDIO};
    std::string driver;
    bool mixerOpen = false;

    std::map<const AudioClip*, std::unique_ptr<Sound>> sounds; // nullptr: cannot be played
    std::unordered_map<VoiceId, Playing> voices;
    // For each channel, the voices whose finished report is still to come, oldest first. A stopped
    // voice's id stays here until its report arrives.
    std::vector<std::deque<VoiceId>> startedOn = std::vector<std::deque<VoiceId>>(kChannels);
    std::map<std::string, std::uint64_t, std::less<>> plays;
    std::vector<int> scratch;
    // Starts at 1 because play() returns 0 for a voice that could not start.
    VoiceId next = 1;

    ~Impl() {
        if (!mixerOpen) return;
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        sounds.clear();
        Mix_CloseAudio();
        FinishedChannels& f = finishedChannels();
        const std::lock_guard lock(f.mutex);
        f.channels.clear();
        f.deviceOpen = false;
    }

    void takeFinished() {
        scratch.clear();
        {
            FinishedChannels& f = finishedChannels();
            const std::lock_guard lock(f.mutex);
            // The lock is held just for the swap, so the audio thread is not kept waiting while
            // voices are erased.
            scratch.swap(f.channels);
        }
        for (const int channel : scratch) {
            if (channel < 0 || channel >= kChannels) continue;
            auto& queue = startedOn[static_cast<std::size_t>(channel)];
            if (queue.empty()) continue;
            // If voice 5 ends just as play() puts voice 9 on the same channel, the queue is {5,
            // 9}: the first report ends 5 and the second 9. Erasing a voice that stop() already
            // removed does nothing.
            voices.erase(queue.front());
            queue.pop_front();
        }
    }

    // The pointer holds until the voice is erased, which the next drain may do, so it must not be
    // kept across calls.
    Playing* find(VoiceId id) {
        takeFinished();
        const auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    Sound* soundFor(const AudioClip& clip) {
        if (const auto it = sounds.find(&clip); it != sounds.end()) return it->second.get();
        auto sound = std::make_unique<Sound>();
        try {
            if (!clip.synth.is_null()) {
                PcmBuffer pcm = synthesize(clip.synth, kSampleRate, 2);
                sound->samples = std::move(pcm.samples);
                sound->chunk.reset(Mix_QuickLoad_RAW(
                    reinterpret_cast<Uint8*>(sound->samples.data()),
                    static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t))));
            } else if (!clip.file.empty()) {
                Assets::checkAssetPath(clip.file);
                sound->chunk.reset(Mix_LoadWAV((assetsDir / clip.file).c_str()));
                if (!sound->chunk) throw std::runtime_error(Mix_GetError());
            } else {
                throw std::runtime_error("it has neither a synth description nor a file");
            }
            if (!sound->chunk) throw std::runtime_error(Mix_GetError());
        } catch (const std::exception& e) {
            log->error("sound '" + clip.name + "' cannot be played: " + e.what());
            sound.reset();
        }
        return sounds.emplace(&clip, std::move(sound)).first->second.get();
    }
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::filesystem::path assetsDir, Log& log,
                                                         std::string& why) {
    {
        FinishedChannels& f = finishedChannels();
        const std::lock_guard lock(f.mutex);
        if (f.deviceOpen) {
            why = "another sound device is open";
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>();
    impl->assetsDir = std::move(assetsDir);
    impl->log = &log;
    if (!impl->audio.ok()) {
        why = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    impl->driver = driver ? driver : "";
    if (impl->driver == "dummy") {
        why = "SDL's dummy audio driver plays nothing";
        return nullptr;
    }
    // The exact output format: SDL converts for the sound card, so chunks can be made in it.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        return nullptr;
    }
    // From here on ~Impl closes the mixer; the earlier returns leave this false and so skip that.
    impl->mixerOpen = true;
    {
        FinishedChannels& f = finishedChannels();
        const std::lock_guard lock(f.mutex);
        f.channels.clear();
        f.channels.reserve(4 * kChannels); // no allocation on the audio thread, usually
        f.deviceOpen = true;
    }
    Mix_AllocateChannels(kChannels);
    // Installed last, once the list is empty and has room and the channels exist.
    Mix_ChannelFinished(&onChannelFinished);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(impl)));
}

MixerAudioDevice::MixerAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MixerAudioDevice::~MixerAudioDevice() = default;

VoiceId MixerAudioDevice::play(const PlayRequest& request) {
    impl_->takeFinished();
    Impl::Sound* sound = impl_->soundFor(request.clip);
    if (!sound) return 0;
    const int channel = Mix_PlayChannel(-1, sound->chunk.get(), request.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (channel >= kChannels) Mix_HaltChannel(channel);
        return 0; // every channel busy
    }
    Mix_Volume(channel, request.muted ? 0 : mixerVolume(request.volume));
    const VoiceId id = impl_->next++;
    impl_->voices[id] = {channel, request.volume, request.muted};
    impl_->startedOn[static_cast<std::size_t>(channel)].push_back(id);
    auto [it, fresh] = impl_->plays.try_emplace(request.clip.name, 0);
    ++it->second;
    return id;
}

void MixerAudioDevice::stop(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) {
        const int channel = p->channel;
        impl_->voices.erase(voice); // its finished report pops it from the channel's queue
        Mix_HaltChannel(channel);
    }
}

void MixerAudioDevice::pause(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) Mix_Pause(p->channel);
}

void MixerAudioDevice::resume(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) Mix_Resume(p->channel);
}

void MixerAudioDevice::setMuted(VoiceId voice, bool muted) {
    if (Impl::Playing* p = impl_->find(voice)) {
        p->muted = muted;
        Mix_Volume(p->channel, muted ? 0 : mixerVolume(p->volume));
    }
}

void MixerAudioDevice::update() {
    impl_->takeFinished();
}

// Voices still waiting for their samples are counted as well.
std::size_t MixerAudioDevice::liveVoices() {
    impl_->takeFinished();
    return impl_->voices.size();
}

std::uint64_t MixerAudioDevice::playsOf(std::string_view clip) const {
    const auto it = impl_->plays.find(clip);
    return it == impl_->plays.end() ? 0 : it->second;
}

const std::string& MixerAudioDevice::driver() const {
    return impl_->driver;
}

} // namespace engine::sdl
