// Streaming a sound from a file plays exactly what holding it in memory would: the same
// values at every buffer size, across the streamed blocks' edges and a loop's wrap, ending
// on the same mix, and without allocating on the audio thread. A file cut short after it
// was opened plays silence where it has no samples.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/streamed_samples.hpp"
#include "support/allocations.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::Mixer;
using engine::StreamedSamples;
using Values = std::vector<std::int16_t>;

constexpr std::size_t kBlock = Mixer::kStreamBlockValues;
constexpr std::size_t kHeader = 13; // samples that do not start on an even byte

Values tone(std::size_t values) {
    Values v(values);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int16_t>((i * 7919 + i / 3) % 65536 - 32768);
    return v;
}

std::filesystem::path written(const std::filesystem::path& folder, const Values& values) {
    const auto file = folder / "sound.pcm";
    std::ofstream out(file, std::ios::binary);
    out << std::string(kHeader, 'h');
    out.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(std::int16_t)));
    return file;
}

struct Case {
    std::string name;
    std::size_t values;
    std::size_t frames; ///< per mix
    bool loop;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class StreamedVoice : public ::testing::TestWithParam<Case> {};

TEST_P(StreamedVoice, PlaysExactlyTheHeldSamples) {
    const Case& c = GetParam();
    testing_support::TempFolder folder;
    const Values sound = tone(c.values);
    const auto streamed = StreamedSamples::open(written(folder.path(), sound), kHeader, c.values);
    ASSERT_TRUE(streamed);
    Mixer held(2);
    Mixer streaming(2);
    const auto a = held.play(std::make_shared<const Values>(sound), c.loop, 0.75f);
    const auto b = streaming.play(streamed, c.loop, 0.75f);
    ASSERT_NE(b, 0u);
    Values fromHeld(c.frames * 2);
    Values fromStream(c.frames * 2);
    const long allocations = testing_support::allocationCount();
    // Past two and a half plays of the sound, so a loop wraps twice.
    for (std::size_t done = 0; done < c.values * 5 / 4 + c.frames; done += c.frames) {
        held.mix(fromHeld.data(), c.frames);
        streaming.mix(fromStream.data(), c.frames);
        ASSERT_EQ(fromStream, fromHeld) << "at frame " << done;
        ASSERT_EQ(streaming.isLive(b), held.isLive(a)) << "at frame " << done;
    }
    EXPECT_EQ(testing_support::allocationCount() - allocations, 0) << "mixing allocates nothing";
    EXPECT_EQ(streaming.isLive(b), c.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamedVoice,
                         ::testing::Values(Case{"shorterThanABlock", 2 * 999, 100, false},
                                           Case{"oneBlockExactly", kBlock, 1024, true},
                                           Case{"blocksAndAPart", kBlock * 5 / 2 + 6, 700, true},
                                           Case{"blocksAndAPartOnce", kBlock * 5 / 2 + 6, 4096,
                                                false},
                                           Case{"oneFrameAtATime", kBlock + 2, 1, true}),
                         [](const auto& p) { return p.param.name; });

TEST(StreamedSamples, AFileCutShortPlaysSilenceWhereItHasNoSamples) {
    testing_support::TempFolder folder;
    const Values sound = tone(100);
    const auto file = written(folder.path(), sound);
    const auto streamed = StreamedSamples::open(file, kHeader, sound.size());
    ASSERT_TRUE(streamed);
    std::filesystem::resize_file(file, kHeader + 60 * sizeof(std::int16_t) + 1);
    Values out(100, 1);
    streamed->read(0, out.data(), out.size());
    Values expected(sound.begin(), sound.begin() + 60);
    expected.resize(100, 0);
    EXPECT_EQ(out, expected);
}

TEST(StreamedSamples, AMissingFileCannotBeOpened) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(StreamedSamples::open(folder.path() / "none.pcm", 0, 10));
}

} // namespace
