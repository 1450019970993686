// Sound through SDL_mixer, on SDL's "disk" audio driver: it plays at the pace of a sound
// card and writes what it mixes to a file, so the test hears what the device played.
// Voices overlap, end after their clip, loop until stopped, and every request for an
// ended or stopped voice does nothing. SDL's "dummy" driver counts as no output.
#ifdef QUORBEL_HAVE_SDL
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::sdl::MixerAudioDevice;

using testing_support::ScopedEnv;

std::unique_ptr<engine::AudioClip> tone(const std::string& name, double seconds,
                                        bool synth = true) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    if (synth)
        clip->synth = {
            {"duration", seconds},
            {"layers", {{{"wave", "square"}, {"freq", 440}, {"length", seconds}, {"gain", 0.5}}}}};
    return clip;
}

engine::PlayRequest request(const engine::AudioClip& clip, bool loop = false, float volume = 1) {
    return {clip, loop, volume, false, "Test/Speaker"};
}

/// Waits (at most `limit`) until `done` holds; the device reports in real time.
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class MixerDevice : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    std::filesystem::path output = folder.path() / "mixed.raw";
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", output.string()};
    engine::Log log;
    std::string why;
    void SetUp() override { log.setRecording(true); }
};

TEST_F(MixerDevice, VoicesOverlapEndAndLoopAndTheirSoundIsMixed) {
    auto device = MixerAudioDevice::open(folder.path(), log, why);
    if (!device) GTEST_SKIP() << "no disk audio driver here: " << why;
    EXPECT_EQ(device->driver(), "disk");
    const auto shortClip = tone("short", 0.15);
    const auto loopClip = tone("loop", 0.1);

    const engine::VoiceId a = device->play(request(*shortClip));
    const engine::VoiceId b = device->play(request(*shortClip, false, 0.5f));
    const engine::VoiceId music = device->play(request(*loopClip, true));
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, music);
    EXPECT_EQ(device->liveVoices(), 3u) << "the one-shots overlap";
    EXPECT_EQ(device->playsOf("short"), 2u);

    device->pause(a);
    device->resume(a);
    device->setMuted(b, true);
    EXPECT_TRUE(eventually([&] { return device->liveVoices() == 1; })) << "the one-shots end";
    // Requests for ended voices do nothing; the loop plays on past its length.
    device->stop(a);
    device->pause(b);
    EXPECT_EQ(device->liveVoices(), 1u);
    device->stop(music);
    EXPECT_EQ(device->liveVoices(), 0u);
    device->stop(music);
    device->resume(0);

    // A new voice gets a new id, even on a channel used before.
    const engine::VoiceId c = device->play(request(*shortClip));
    EXPECT_GT(c, music);
    EXPECT_EQ(device->liveVoices(), 1u);
    device->stop(c);
    device.reset();

    std::ifstream in(output, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const bool heard = std::any_of(bytes.begin(), bytes.end(), [](char ch) { return ch != 0; });
    EXPECT_TRUE(heard) << "the mixed output is silent (" << bytes.size() << " bytes)";
}

TEST_F(MixerDevice, ALongClipIsSynthesisedAsideAndStartsWhenReady) {
    auto device = MixerAudioDevice::open(folder.path(), log, why);
    if (!device) GTEST_SKIP() << "no disk audio driver here: " << why;
    const auto music = tone("music", MixerAudioDevice::kSynthesizeAsideSeconds + 0.5);
    const engine::VoiceId v = device->play(request(*music, true));
    ASSERT_NE(v, 0u) << "the voice is valid while its samples are made";
    EXPECT_EQ(device->playsOf("music"), 0u) << "nothing starts before an update takes it in";
    EXPECT_EQ(device->liveVoices(), 1u);
    device->pause(v);
    EXPECT_TRUE(eventually([&] {
        device->update();
        return device->playsOf("music") == 1;
    }));
    EXPECT_EQ(device->liveVoices(), 1u);
    const engine::VoiceId again = device->play(request(*music));
    EXPECT_EQ(device->playsOf("music"), 2u) << "made once, then played at once";
    device->stop(v);
    device->stop(again);
    EXPECT_EQ(device->liveVoices(), 0u);
}

TEST_F(MixerDevice, AClipThatCannotBePlayedGetsNoVoice) {
    auto device = MixerAudioDevice::open(folder.path(), log, why);
    if (!device) GTEST_SKIP() << "no disk audio driver here: " << why;
    const auto nothing = tone("nothing", 0.1, false);
    auto broken = tone("broken", 0.1);
    broken->synth = {{"duration", -1}};
    EXPECT_EQ(device->play(request(*nothing)), 0u);
    EXPECT_EQ(device->play(request(*broken)), 0u);
    EXPECT_EQ(device->play(request(*broken)), 0u);
    EXPECT_EQ(device->liveVoices(), 0u);
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u) << "each clip is tried once";
    EXPECT_NE(errors[0].find("'nothing'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'broken'"), std::string::npos) << errors[1];
}

TEST(MixerDeviceOpen, TheDummyDriverAndASecondDeviceMeanNoSound) {
    testing_support::TempFolder folder;
    engine::Log log;
    std::string why;
    {
        ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
        EXPECT_EQ(MixerAudioDevice::open(folder.path(), log, why), nullptr);
        EXPECT_NE(why.find("dummy"), std::string::npos) << why;
    }
    ScopedEnv disk("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (folder.path() / "out.raw").string());
    auto first = MixerAudioDevice::open(folder.path(), log, why);
    if (!first) GTEST_SKIP() << "no disk audio driver here: " << why;
    EXPECT_EQ(MixerAudioDevice::open(folder.path(), log, why), nullptr);
    EXPECT_NE(why.find("another"), std::string::npos) << why;
}

} // namespace
#endif
