#include "platform/sdl/mixer_audio.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/synth.hpp"
#include "engine/scene/assets.hpp"
#include "platform/sdl/handles.hpp"

namespace engine::sdl {

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

/// Channels SDL_mixer reported finished, written by its callback on the audio thread
/// (or on the main thread, from inside Mix_HaltChannel) and read on the main thread.
struct FinishedChannels {
    std::mutex mutex;
    std::vector<int> channels;
    bool deviceOpen = false;
};

FinishedChannels& finishedChannels() {
    static FinishedChannels finished;
    return finished;
}

void onChannelFinished(int channel) {
    FinishedChannels& f = finishedChannels();
    const std::lock_guard lock(f.mutex);
    f.channels.push_back(channel);
}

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
        int channel = -1; ///< -1 while its clip is still being synthesised
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        bool paused = false;
    };
    using Samples = std::vector<std::int16_t>;

    std::filesystem::path assetsDir;
    Log* log = nullptr;
    Subsystem audio{SDL_INIT_AUDIO};
    std::string driver;
    bool mixerOpen = false;

    std::map<const AudioClip*, std::unique_ptr<Sound>> sounds; // nullptr: cannot be played
    std::map<const AudioClip*, std::future<Samples>> synthesizing;
    std::shared_ptr<std::atomic<bool>> stopSynthesis = std::make_shared<std::atomic<bool>>(false);
    std::unordered_map<VoiceId, Playing> voices;
    std::vector<std::deque<VoiceId>> startedOn = std::vector<std::deque<VoiceId>>(kChannels);
    std::map<std::string, std::uint64_t, std::less<>> plays;
    std::vector<int> scratch;
    VoiceId next = 1;

    ~Impl() {
        // A synthesis still running is told to stop, so closing never waits for it.
        stopSynthesis->store(true);
        for (auto& [clip, job] : synthesizing)
            job.wait();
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
            scratch.swap(f.channels);
        }
        for (const int channel : scratch) {
            if (channel < 0 || channel >= kChannels) continue;
            auto& queue = startedOn[static_cast<std::size_t>(channel)];
            if (queue.empty()) continue;
            voices.erase(queue.front());
            queue.pop_front();
        }
    }

    Playing* find(VoiceId id) {
        takeFinished();
        const auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    /// Starts a voice on a free channel; false when none is free.
    bool start(VoiceId id, Playing& p, Sound& sound) {
        const int channel = Mix_PlayChannel(-1, sound.chunk.get(), p.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            if (channel >= kChannels) Mix_HaltChannel(channel);
            return false;
        }
        Mix_Volume(channel, p.muted ? 0 : mixerVolume(p.volume));
        if (p.paused) Mix_Pause(channel);
        p.channel = channel;
        startedOn[static_cast<std::size_t>(channel)].push_back(id);
        auto [it, fresh] = plays.try_emplace(p.clip->name, 0);
        ++it->second;
        return true;
    }

    std::unique_ptr<Sound> soundFrom(Samples samples) {
        auto sound = std::make_unique<Sound>();
        sound->samples = std::move(samples);
        sound->chunk.reset(
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                              static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t))));
        if (!sound->chunk) throw std::runtime_error(Mix_GetError());
        return sound;
    }

    void cannotPlay(const AudioClip& clip, const std::exception& e) {
        log->error("sound '" + clip.name + "' cannot be played: " + e.what());
        sounds.emplace(&clip, nullptr);
    }

    /// The clip's sound; nullptr when it cannot be played or is still being synthesised
    /// (then `pending` is set). Long clips are synthesised on a worker thread so that the
    /// music does not hold up the frame that asks for it.
    Sound* soundFor(const AudioClip& clip, bool& pending) {
        pending = false;
        if (const auto it = sounds.find(&clip); it != sounds.end()) return it->second.get();
        if (synthesizing.contains(&clip)) {
            pending = true;
            return nullptr;
        }
        try {
            if (!clip.synth.is_null()) {
                if (clip.duration >= kSynthesizeAsideSeconds) {
                    synthesizing.emplace(
                        &clip, std::async(std::launch::async, [description = clip.synth,
                                                               stop = stopSynthesis] {
                            return synthesize(description, kSampleRate, 2, stop.get()).samples;
                        }));
                    pending = true;
                    return nullptr;
                }
                return sounds
                    .emplace(&clip, soundFrom(synthesize(clip.synth, kSampleRate, 2).samples))
                    .first->second.get();
            }
            if (clip.file.empty())
                throw std::runtime_error("it has neither a synth description nor a file");
            Assets::checkAssetPath(clip.file);
            auto sound = std::make_unique<Sound>();
            sound->chunk.reset(Mix_LoadWAV((assetsDir / clip.file).c_str()));
            if (!sound->chunk) throw std::runtime_error(Mix_GetError());
            return sounds.emplace(&clip, std::move(sound)).first->second.get();
        } catch (const std::exception& e) {
            cannotPlay(clip, e);
            return nullptr;
        }
    }

    /// Takes in the sounds synthesised meanwhile and starts the voices waiting for them.
    void takeSynthesized() {
        for (auto it = synthesizing.begin(); it != synthesizing.end();) {
            if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++it;
                continue;
            }
            const AudioClip* clip = it->first;
            Sound* sound = nullptr;
            try {
                sound = sounds.emplace(clip, soundFrom(it->second.get())).first->second.get();
            } catch (const std::exception& e) {
                cannotPlay(*clip, e);
            }
            it = synthesizing.erase(it);
            for (auto v = voices.begin(); v != voices.end();) {
                const bool waiting = v->second.channel < 0 && v->second.clip == clip;
                if (waiting && !(sound && start(v->first, v->second, *sound)))
                    v = voices.erase(v);
                else
                    ++v;
            }
        }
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
    impl->mixerOpen = true;
    {
        FinishedChannels& f = finishedChannels();
        const std::lock_guard lock(f.mutex);
        f.channels.clear();
        f.channels.reserve(4 * kChannels); // no allocation on the audio thread, usually
        f.deviceOpen = true;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&onChannelFinished);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(impl)));
}

MixerAudioDevice::MixerAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MixerAudioDevice::~MixerAudioDevice() = default;

VoiceId MixerAudioDevice::play(const PlayRequest& request) {
    impl_->takeFinished();
    bool pending = false;
    Impl::Sound* sound = impl_->soundFor(request.clip, pending);
    if (!sound && !pending) return 0;
    Impl::Playing p{-1, &request.clip, request.loop, request.volume, request.muted, false};
    const VoiceId id = impl_->next;
    if (sound && !impl_->start(id, p, *sound)) return 0; // every channel busy
    ++impl_->next;
    impl_->voices.emplace(id, p);
    return id;
}

void MixerAudioDevice::stop(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) {
        const int channel = p->channel;
        impl_->voices.erase(voice); // its finished report pops it from the channel's queue
        if (channel >= 0) Mix_HaltChannel(channel);
    }
}

void MixerAudioDevice::pause(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) {
        p->paused = true;
        if (p->channel >= 0) Mix_Pause(p->channel);
    }
}

void MixerAudioDevice::resume(VoiceId voice) {
    if (Impl::Playing* p = impl_->find(voice)) {
        p->paused = false;
        if (p->channel >= 0) Mix_Resume(p->channel);
    }
}

void MixerAudioDevice::setMuted(VoiceId voice, bool muted) {
    if (Impl::Playing* p = impl_->find(voice)) {
        p->muted = muted;
        if (p->channel >= 0) Mix_Volume(p->channel, muted ? 0 : mixerVolume(p->volume));
    }
}

void MixerAudioDevice::update() {
    impl_->takeFinished();
    impl_->takeSynthesized();
}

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
