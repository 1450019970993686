// Sound on SDL's audio device, on SDL's "disk" driver: it plays at the pace of a sound card
// and writes what the callback mixed to a file, so the test hears what the device played.
// SDL's "dummy" driver and a driver that cannot open count as no output; WAV recordings are
// decoded into the output format.
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/tone_clip.hpp"

namespace {

using engine::sdl::openSdlAudio;
using testing_support::ScopedEnv;
using testing_support::toneClip;

template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(SdlAudio, TheCallbackMixesTheVoicesIntoTheOutput) {
    testing_support::TempFolder folder;
    const auto output = folder.path() / "mixed.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    engine::Log log;
    std::string why;
    auto device = openSdlAudio(folder.path(), std::nullopt, log, why);
    if (!device) GTEST_SKIP() << "no disk audio driver here: " << why;
    EXPECT_EQ(device->driver(), "disk");
    const auto clip = toneClip("short", 0.15);
    const auto loop = toneClip("loop", 0.1);
    const auto a = device->play({*clip, false, 1, false, "Test/A"});
    const auto b = device->play({*clip, false, 0.5f, false, "Test/B"});
    const auto music = device->play({*loop, true, 1, false, "Test/Music"});
    EXPECT_EQ(device->liveVoices(), 3u);
    EXPECT_TRUE(eventually([&] { return device->liveVoices() == 1; }))
        << "the one-shots end as the card plays them";
    device->stop(a);
    device->stop(b);
    device->stop(music);
    EXPECT_EQ(device->liveVoices(), 0u);
    device.reset();

    std::ifstream in(output, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char ch) { return ch != 0; }))
        << "the mixed output is silent (" << bytes.size() << " bytes)";
}

TEST(SdlAudio, NoOutputGivesNoDeviceAndSaysWhy) {
    testing_support::TempFolder folder;
    engine::Log log;
    std::string why;
    {
        ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
        EXPECT_EQ(openSdlAudio(folder.path(), std::nullopt, log, why), nullptr);
        EXPECT_NE(why.find("dummy"), std::string::npos) << why;
    }
    ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    why.clear();
    EXPECT_EQ(openSdlAudio(folder.path(), std::nullopt, log, why), nullptr);
    EXPECT_FALSE(why.empty());
}

/// A mono, 8-bit, 22050 Hz WAV file of `samples`.
void writeWav(const std::filesystem::path& file, const std::vector<std::uint8_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto size = static_cast<std::uint32_t>(samples.size());
    out << "RIFF";
    u32(36 + size);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050);
    u16(1);
    u16(8);
    out << "data";
    u32(size);
    out.write(reinterpret_cast<const char*>(samples.data()), size);
}

TEST(SdlAudio, AWavRecordingIsDecodedIntoTheOutputFormat) {
    testing_support::TempFolder folder;
    writeWav(folder.path() / "chime.wav", std::vector<std::uint8_t>(2205, 255));
    const engine::PcmBuffer pcm = engine::sdl::decodeWav(folder.path() / "chime.wav");
    EXPECT_EQ(pcm.sampleRate, engine::sdl::kOutputRate);
    EXPECT_EQ(pcm.channels, engine::sdl::kOutputChannels);
    EXPECT_NEAR(static_cast<double>(pcm.frames()), 4410, 8) << "0.1 s at the output rate";
    EXPECT_GT(pcm.samples[pcm.samples.size() / 2], 30000) << "full scale, both channels";
    EXPECT_THROW(engine::sdl::decodeWav(folder.path() / "missing.wav"), std::runtime_error);
    std::ofstream(folder.path() / "bad.wav") << "not a wav";
    EXPECT_THROW(engine::sdl::decodeWav(folder.path() / "bad.wav"), std::runtime_error);
}

} // namespace
#endif
