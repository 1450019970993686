#include "engine/audio/mixer_device.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_cache.hpp"
#include "engine/scene/assets.hpp"

namespace engine {

/// What making a synthesised clip needs, copied so that a worker thread can do it.
struct MixerDevice::SynthJob {
    std::string name;
    SynthDescription description;
    int sampleRate = 0;
    int channels = 0;
    std::optional<std::filesystem::path> cacheFolder;
    /// Set when the device closes: a render still running gives up.
    std::shared_ptr<const std::atomic<bool>> stop;

    [[nodiscard]] Mixer::Sound run() const {
        const Synth synth(description);
        const std::string canonical = description.text();
        const SoundKey key{name, canonical, sampleRate, channels};
        const bool keep = cacheFolder && SoundCache::worthKeeping(synth.duration());
        const auto values = static_cast<std::size_t>(std::llround(synth.duration() * sampleRate)) *
                            static_cast<std::size_t>(channels);
        if (keep)
            if (auto streamed = SoundCache(*cacheFolder).open(key, values)) return streamed;
        auto samples = std::make_shared<const std::vector<std::int16_t>>(
            synth.render(sampleRate, channels, stop.get()).samples);
        // Streamed from the entry just written, so the run holds no more than the next.
        if (keep && SoundCache(*cacheFolder).store(key, *samples))
            if (auto streamed = SoundCache(*cacheFolder).open(key, samples->size()))
                return streamed;
        return samples;
    }
};

MixerDevice::MixerDevice(MixerDeviceOptions options, Log& log)
    : options_(std::move(options)), log_(log), mixer_(options_.channels) {}

MixerDevice::~MixerDevice() {
    output_.reset();
    // A synthesis still running is told to stop, so closing never waits for it.
    stop_->store(true);
    for (auto& [clip, job] : making_)
        if (job.valid()) job.wait();
}

std::string_view MixerDevice::driver() const {
    return output_ ? output_->driver() : std::string_view();
}

MixerDevice::Playing* MixerDevice::find(VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (it->second.mixerVoice != 0 && !mixer_.isLive(it->second.mixerVoice)) {
        voices_.erase(it); // it ended
        return nullptr;
    }
    return &it->second;
}

bool MixerDevice::start(Playing& p, const Mixer::Sound& sound) {
    p.mixerVoice = mixer_.play(sound, p.loop, p.volume, p.muted, p.paused);
    if (p.mixerVoice == 0) return false; // every slot busy
    auto [it, fresh] = plays_.try_emplace(p.clip->name, 0);
    ++it->second;
    return true;
}

void MixerDevice::cannotPlay(const AudioClip& clip, const std::exception& e) {
    log_.error("sound '" + clip.name + "' cannot be played: " + e.what());
    sounds_.emplace(&clip, nullptr);
}

Mixer::Sound MixerDevice::samplesFor(const AudioClip& clip, bool& pending) {
    pending = false;
    if (const auto it = sounds_.find(&clip); it != sounds_.end()) return it->second;
    if (making_.contains(&clip) || held_.contains(&clip)) {
        pending = true;
        return nullptr;
    }
    try {
        if (!clip.synth.is_null()) {
            SynthJob job{clip.name,         clip.synth,           options_.sampleRate,
                         options_.channels, options_.cacheFolder, stop_};
            if (kMixerThreadsAvailable && Synth(clip.synth).duration() >= kSynthesizeAsideSeconds) {
                if (holding_) {
                    held_.emplace(&clip, std::make_shared<const SynthJob>(std::move(job)));
                    pending = true;
                    return nullptr;
                }
                try {
                    // A copy: if no thread can be started, the job is still whole below.
                    making_.emplace(&clip,
                                    std::async(std::launch::async, [job] { return job.run(); }));
                    pending = true;
                    return nullptr;
                } catch (const std::system_error&) {
                    // No threads here (a web build without them): made at once below.
                }
            }
            return sounds_.emplace(&clip, job.run()).first->second;
        }
        if (clip.file.empty())
            throw std::runtime_error("it has neither a synth description nor a file");
        if (!options_.decodeFile) throw std::runtime_error("recordings cannot be played here");
        Assets::checkAssetPath(clip.file);
        PcmBuffer pcm = options_.decodeFile(options_.assetsDir / clip.file);
        if (pcm.sampleRate != options_.sampleRate || pcm.channels != options_.channels)
            throw std::runtime_error("the decoder gave another format");
        return sounds_
            .emplace(&clip,
                     std::make_shared<const std::vector<std::int16_t>>(std::move(pcm.samples)))
            .first->second;
    } catch (const std::exception& e) {
        cannotPlay(clip, e);
        return nullptr;
    }
}

void MixerDevice::makeAside(const AudioClip& clip, const SynthJob& job) {
    std::future<Mixer::Sound> made;
    try {
        made = std::async(std::launch::async, [job] { return job.run(); });
    } catch (const std::system_error&) {
        std::promise<Mixer::Sound> now; // no thread could start: made here, taken as made
        try {
            now.set_value(job.run());
        } catch (...) {
            now.set_exception(std::current_exception());
        }
        made = now.get_future();
    }
    making_.emplace(&clip, std::move(made));
}

void MixerDevice::releaseMaking() {
    holding_ = false;
    for (const auto& [clip, job] : held_)
        makeAside(*clip, *job);
    held_.clear();
}

void MixerDevice::takeMade() {
    for (auto it = making_.begin(); it != making_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const AudioClip* clip = it->first;
        Mixer::Sound samples;
        try {
            samples = it->second.get();
            sounds_.emplace(clip, samples);
        } catch (const std::exception& e) {
            cannotPlay(*clip, e);
        }
        it = making_.erase(it);
        for (auto v = voices_.begin(); v != voices_.end();) {
            const bool waiting = v->second.mixerVoice == 0 && v->second.clip == clip;
            if (waiting && !(samples && start(v->second, samples)))
                v = voices_.erase(v);
            else
                ++v;
        }
    }
}

VoiceId MixerDevice::play(const PlayRequest& request) {
    bool pending = false;
    const Mixer::Sound samples = samplesFor(request.clip, pending);
    if (!samples && !pending) return 0;
    Playing p{0, &request.clip, request.loop, request.volume, request.muted, false};
    if (samples && !start(p, samples)) return 0;
    const VoiceId id = next_++;
    voices_.emplace(id, p);
    return id;
}

void MixerDevice::stop(VoiceId voice) {
    if (Playing* p = find(voice)) {
        mixer_.stop(p->mixerVoice);
        voices_.erase(voice);
    }
}

void MixerDevice::pause(VoiceId voice) {
    if (Playing* p = find(voice)) {
        p->paused = true;
        mixer_.setPaused(p->mixerVoice, true);
    }
}

void MixerDevice::resume(VoiceId voice) {
    if (Playing* p = find(voice)) {
        p->paused = false;
        mixer_.setPaused(p->mixerVoice, false);
    }
}

void MixerDevice::setMuted(VoiceId voice, bool muted) {
    if (Playing* p = find(voice)) {
        p->muted = muted;
        mixer_.setMuted(p->mixerVoice, muted);
    }
}

void MixerDevice::update() {
    takeMade();
    mixer_.reap();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.mixerVoice != 0 && !mixer_.isLive(it->second.mixerVoice))
            it = voices_.erase(it);
        else
            ++it;
    }
}

std::size_t MixerDevice::liveVoices() {
    update();
    return voices_.size();
}

std::uint64_t MixerDevice::playsOf(std::string_view clip) const {
    const auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

} // namespace engine
