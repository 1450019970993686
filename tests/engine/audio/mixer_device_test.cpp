// The device that plays through the engine's mixer, driven as a back end would: its
// callback is a direct call of mix(). Requests reach the voices (overlap, loop, pause,
// mute, volume), a long clip is made aside and starts when ready, a clip that cannot be
// played says so once, and long sounds come from the data folder's cache when it holds
// them, read from its entry as they play, never from a damaged entry.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer_device.hpp"
#include "engine/audio/sound_cache.hpp"
#include "support/temp_folder.hpp"
#include "support/tone_clip.hpp"

namespace {

using engine::MixerDevice;
using testing_support::toneClip;
using Values = std::vector<std::int16_t>;

constexpr int kRate = 8000;

engine::PlayRequest request(const engine::AudioClip& clip, bool loop = false, float volume = 1) {
    return {clip, loop, volume, false, "Test/Speaker"};
}

Values rendered(const engine::AudioClip& clip) {
    return engine::synthesize(clip.synth, kRate, 2).samples;
}

class MixerDeviceTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    engine::Log log;

    void SetUp() override { log.setRecording(true); }

    std::unique_ptr<MixerDevice> device(bool cache = true) {
        engine::MixerDeviceOptions options;
        options.sampleRate = kRate;
        options.assetsDir = folder.path();
        if (cache) options.cacheFolder = folder.path() / "cache";
        return std::make_unique<MixerDevice>(std::move(options), log);
    }

    static Values mix(MixerDevice& d, std::size_t frames) {
        Values out(frames * 2);
        d.mixer().mix(out.data(), frames);
        return out;
    }

    /// Updates until the voices waiting for `clip` have started.
    static bool started(MixerDevice& d, const std::string& clip, std::uint64_t plays = 1) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            d.update();
            if (d.playsOf(clip) >= plays) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
};

TEST_F(MixerDeviceTest, OneShotsOverlapAtTheirVolumeAndEnd) {
    auto d = device();
    const auto clip = toneClip("short", 0.1);
    const Values one = rendered(*clip);
    const auto a = d->play(request(*clip));
    const auto b = d->play(request(*clip, false, 0.5f));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(d->liveVoices(), 2u);
    EXPECT_EQ(d->playsOf("short"), 2u);
    ASSERT_GT(*std::max_element(one.begin(), one.end()), 1000) << "a tone to hear";
    const Values out = mix(*d, one.size() / 2);
    for (std::size_t i = 0; i < one.size(); i += 97)
        EXPECT_NEAR(out[i], 1.5 * one[i], 1.0) << "sample " << i;
    EXPECT_EQ(d->liveVoices(), 0u) << "both ended with their last sample";
    d->stop(a); // ended: nothing happens
    d->pause(b);
    EXPECT_EQ(d->liveVoices(), 0u);
}

TEST_F(MixerDeviceTest, ALoopPlaysOnPausedAndMutedUntilStopped) {
    auto d = device();
    const auto clip = toneClip("loop", 0.1);
    const Values one = rendered(*clip);
    const auto v = d->play(request(*clip, true));
    mix(*d, one.size()); // twice its length
    EXPECT_EQ(d->liveVoices(), 1u);
    d->pause(v);
    EXPECT_EQ(mix(*d, 50), Values(100, 0)) << "paused";
    d->resume(v);
    d->setMuted(v, true);
    EXPECT_EQ(mix(*d, 50), Values(100, 0)) << "muted";
    d->setMuted(v, false);
    EXPECT_NE(mix(*d, 50), Values(100, 0)) << "heard again";
    d->stop(v);
    EXPECT_EQ(d->liveVoices(), 0u);
    EXPECT_EQ(mix(*d, 50), Values(100, 0));
    d->stop(v);
    d->resume(0);
    const auto again = d->play(request(*clip));
    EXPECT_GT(again, v) << "a new voice, a new id";
}

TEST_F(MixerDeviceTest, ALongClipIsMadeAsideAndStartsWhenReadyInTheStateItWasLeftIn) {
    auto d = device(false);
    const auto music = toneClip("music", MixerDevice::kSynthesizeAsideSeconds + 0.5);
    const auto v = d->play(request(*music, true));
    ASSERT_NE(v, 0u) << "valid while its samples are made";
    EXPECT_EQ(d->playsOf("music"), 0u);
    EXPECT_EQ(d->liveVoices(), 1u);
    d->pause(v);
    ASSERT_TRUE(started(*d, "music"));
    EXPECT_EQ(mix(*d, 100), Values(200, 0)) << "it started paused";
    d->resume(v);
    const Values out = mix(*d, 100);
    const Values one = rendered(*music);
    EXPECT_EQ(out, Values(one.begin(), one.begin() + 200)) << "from its first sample";
    const auto second = d->play(request(*music));
    EXPECT_EQ(d->playsOf("music"), 2u) << "made once, then played at once";
    d->stop(v);
    d->stop(second);
    EXPECT_EQ(d->liveVoices(), 0u);
}

TEST_F(MixerDeviceTest, AHeldLongClipIsNeitherMadeNorReadUntilReleasedThenPlaysTheSame) {
    const auto music = toneClip("music", MixerDevice::kSynthesizeAsideSeconds + 0.5);
    {
        auto first = device();
        first->play(request(*music));
        ASSERT_TRUE(started(*first, "music")); // made once, and kept in the sound cache
    }
    auto d = device();
    d->holdMaking();
    const auto v = d->play(request(*music, true));
    ASSERT_NE(v, 0u) << "valid while it waits";
    EXPECT_TRUE(d->making());
    // However long the first frame takes, nothing is made or read meanwhile.
    for (int frame = 0; frame < 20; ++frame) {
        d->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(d->playsOf("music"), 0u);
    EXPECT_EQ(mix(*d, 100), Values(200, 0));
    d->releaseMaking();
    ASSERT_TRUE(started(*d, "music"));
    const Values one = rendered(*music);
    EXPECT_EQ(mix(*d, 100), Values(one.begin(), one.begin() + 200)) << "from its first sample";
    EXPECT_FALSE(d->making());
    EXPECT_TRUE(errors().empty());
}

TEST_F(MixerDeviceTest, AVoiceStoppedBeforeItsClipIsReadyNeverSounds) {
    auto d = device(false);
    const auto music = toneClip("music", MixerDevice::kSynthesizeAsideSeconds + 0.5);
    const auto v = d->play(request(*music));
    d->stop(v);
    const auto other = d->play(request(*music));
    ASSERT_TRUE(started(*d, "music"));
    EXPECT_EQ(d->playsOf("music"), 1u) << "only the voice still waiting starts";
    d->stop(other);
    EXPECT_EQ(d->liveVoices(), 0u);
}

TEST_F(MixerDeviceTest, AClipThatCannotBePlayedGetsNoVoiceAndOneErrorLine) {
    auto d = device();
    auto nothing = toneClip("nothing", 0.1);
    nothing->synth = {};
    auto broken = toneClip("broken", 0.1);
    broken->synth = engine::SynthDescription(nlohmann::json{{"duration", -1}});
    auto recorded = toneClip("recorded", 0.1);
    recorded->synth = {};
    recorded->file = "sounds/recorded.wav";
    for (int i = 0; i < 2; ++i)
        for (const auto* clip : {nothing.get(), broken.get(), recorded.get()})
            EXPECT_EQ(d->play(request(*clip)), 0u) << clip->name;
    EXPECT_EQ(d->liveVoices(), 0u);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 3u) << "each clip is tried once";
    EXPECT_NE(lines[0].find("'nothing'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'broken'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("'recorded'"), std::string::npos) << lines[2];
}

TEST_F(MixerDeviceTest, ARecordingIsDecodedOnceByTheBackEndsDecoder) {
    engine::MixerDeviceOptions options;
    options.sampleRate = kRate;
    options.assetsDir = folder.path();
    int decoded = 0;
    options.decodeFile = [&](const std::filesystem::path& file) {
        ++decoded;
        EXPECT_EQ(file, folder.path() / "sounds/chime.wav");
        return engine::PcmBuffer{kRate, 2, {300, -300, 400, -400}};
    };
    MixerDevice d(std::move(options), log);
    auto chime = toneClip("chime", 0.1);
    chime->synth = {};
    chime->file = "sounds/chime.wav";
    d.play(request(*chime));
    d.play(request(*chime));
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(mix(d, 3), (Values{600, -600, 800, -800, 0, 0}));
    chime->file = "../outside.wav";
    auto escaping = toneClip("escaping", 0.1);
    escaping->synth = {};
    escaping->file = "../outside.wav";
    EXPECT_EQ(d.play(request(*escaping)), 0u) << "a path out of the assets is refused";
    EXPECT_EQ(decoded, 1);
}

TEST_F(MixerDeviceTest, TheEveryVoiceBusyCaseGetsNoVoice) {
    auto d = device();
    const auto clip = toneClip("short", 0.05);
    for (std::size_t i = 0; i < engine::Mixer::kMaxVoices; ++i)
        ASSERT_NE(d->play(request(*clip)), 0u);
    EXPECT_EQ(d->play(request(*clip)), 0u);
    EXPECT_EQ(d->liveVoices(), engine::Mixer::kMaxVoices);
}

// --- the sound cache, through the device -------------------------------------------------

engine::SoundKey keyOf(const engine::AudioClip& clip, const std::string& canonical) {
    return {clip.name, canonical, kRate, 2};
}

TEST_F(MixerDeviceTest, ALongClipIsStoredOnceAndReadBackByTheNextRun) {
    const auto music = toneClip("music", engine::SoundCache::kMinSeconds + 0.2);
    const Values made = rendered(*music);
    {
        auto first = device();
        first->play(request(*music));
    }
    const std::string canonical = music->synth.text();
    const engine::SoundCache cache(folder.path() / "cache");
    const auto stored = cache.load(keyOf(*music, canonical), made.size());
    ASSERT_TRUE(stored) << "the first run keeps what it made";
    EXPECT_EQ(*stored, made);

    // Samples of its own under the same key show where the next run's come from.
    const Values marked(made.size(), 777);
    ASSERT_TRUE(cache.store(keyOf(*music, canonical), marked));
    auto next = device();
    next->play(request(*music));
    EXPECT_EQ(mix(*next, 4), Values(8, 777)) << "read back, not synthesised";
}

TEST_F(MixerDeviceTest, AClipTheCacheHoldsIsReadFromItsEntryAsItPlaysNotHeld) {
    const auto music = toneClip("music", engine::SoundCache::kMinSeconds + 0.2);
    const Values made = rendered(*music);
    ASSERT_GT(made.size(), engine::Mixer::kStreamBlockValues + 1000);
    device()->play(request(*music)); // stored
    auto d = device();
    d->play(request(*music));
    Values out = mix(*d, 100);
    // Samples past the first block, written over in place once it plays, show that they
    // are read from the file when their turn comes rather than held since the start.
    std::filesystem::path entry;
    for (const auto& item : std::filesystem::directory_iterator(folder.path() / "cache"))
        entry = item.path();
    {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-2000, std::ios::end);
        const Values marked(1000, 777);
        f.write(reinterpret_cast<const char*>(marked.data()), 2000);
    }
    const Values rest = mix(*d, made.size() / 2 - 100);
    out.insert(out.end(), rest.begin(), rest.end());
    Values expected(made.begin(), made.end() - 1000);
    expected.resize(made.size(), 777);
    EXPECT_EQ(out, expected);
}

TEST_F(MixerDeviceTest, ADamagedEntryIsSynthesisedAgainAndReplaced) {
    const auto music = toneClip("music", engine::SoundCache::kMinSeconds + 0.2);
    const Values made = rendered(*music);
    device()->play(request(*music));
    std::vector<std::filesystem::path> entries;
    for (const auto& item : std::filesystem::directory_iterator(folder.path() / "cache"))
        entries.push_back(item.path());
    ASSERT_EQ(entries.size(), 1u);
    {
        std::fstream f(entries[0], std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-3, std::ios::end);
        f.put('\x55');
    }
    auto next = device();
    next->play(request(*music));
    const Values out = mix(*next, made.size() / 2);
    EXPECT_EQ(out, made) << "the damaged samples never play";
    EXPECT_TRUE(engine::SoundCache(folder.path() / "cache")
                    .load(keyOf(*music, music->synth.text()), made.size()))
        << "stored anew";
    EXPECT_TRUE(errors().empty()) << "a cache miss is no error";
}

TEST_F(MixerDeviceTest, ShortClipsAreNotKept) {
    device()->play(request(*toneClip("pop", engine::SoundCache::kMinSeconds / 2)));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cache"));
}

} // namespace
