// The mixing core: voices sum into the output sample by sample, at their volume, clipped to
// 16 bits; one-shots end after their last sample, loops wrap, a paused voice keeps its
// place, a muted one moves on silently, and ids follow the audio device contract. Mixing
// allocates nothing, as it runs on the audio thread.
#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "support/allocations.hpp"

namespace {

using engine::Mixer;
using Values = std::vector<std::int16_t>;

Mixer::Samples samples(Values values) {
    return std::make_shared<const Values>(std::move(values));
}

Values mix(Mixer& mixer, std::size_t frames) {
    Values out(frames * static_cast<std::size_t>(mixer.channels()), 12345);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, SilenceWhenNothingPlays) {
    Mixer mixer(2);
    EXPECT_EQ(mix(mixer, 3), Values(6, 0));
}

TEST(Mixer, OverlappingVoicesAddUpInTheirChannels) {
    Mixer mixer(2);
    const auto a = mixer.play(samples({100, -100, 200, -200}), false, 1);
    const auto b = mixer.play(samples({10, 20, 30, 40, 50, 60}), false, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(mixer.liveVoices(), 2u);
    EXPECT_EQ(mix(mixer, 4), (Values{110, -80, 230, -160, 50, 60, 0, 0}));
    EXPECT_FALSE(mixer.isLive(a)) << "a one-shot ends after its last sample";
    EXPECT_FALSE(mixer.isLive(b));
    EXPECT_EQ(mixer.liveVoices(), 0u);
}

TEST(Mixer, AOneShotEndsAtItsLastSampleEvenOnABufferEdge) {
    Mixer mixer(1);
    const auto v = mixer.play(samples({1, 2, 3}), false, 1);
    EXPECT_EQ(mix(mixer, 2), (Values{1, 2}));
    EXPECT_TRUE(mixer.isLive(v));
    EXPECT_EQ(mix(mixer, 1), (Values{3}));
    EXPECT_FALSE(mixer.isLive(v)) << "ended with its last sample, not one buffer later";
    EXPECT_EQ(mix(mixer, 2), (Values{0, 0}));
}

TEST(Mixer, ALoopWrapsAroundAcrossBuffersUntilStopped) {
    Mixer mixer(1);
    const auto v = mixer.play(samples({1, 2, 3}), true, 1);
    EXPECT_EQ(mix(mixer, 4), (Values{1, 2, 3, 1}));
    EXPECT_EQ(mix(mixer, 4), (Values{2, 3, 1, 2}));
    EXPECT_TRUE(mixer.isLive(v));
    mixer.stop(v);
    EXPECT_FALSE(mixer.isLive(v));
    EXPECT_EQ(mix(mixer, 2), (Values{0, 0}));
}

TEST(Mixer, APausedVoiceKeepsItsPlaceAndAMutedOneMovesOn) {
    Mixer mixer(1);
    const auto paused = mixer.play(samples({1, 2, 3, 4, 5, 6}), false, 1);
    const auto muted = mixer.play(samples({10, 20, 30, 40, 50, 60}), false, 1);
    EXPECT_EQ(mix(mixer, 1), (Values{11}));
    mixer.setPaused(paused, true);
    mixer.setMuted(muted, true);
    EXPECT_EQ(mix(mixer, 2), (Values{0, 0}));
    EXPECT_TRUE(mixer.isLive(paused));
    EXPECT_TRUE(mixer.isLive(muted));
    mixer.setPaused(paused, false);
    mixer.setMuted(muted, false);
    EXPECT_EQ(mix(mixer, 3), (Values{2 + 40, 3 + 50, 4 + 60}));
    EXPECT_FALSE(mixer.isLive(muted));
    EXPECT_TRUE(mixer.isLive(paused));
}

TEST(Mixer, AVoiceStartedPausedWaitsForItsResume) {
    Mixer mixer(1);
    const auto v = mixer.play(samples({7, 8}), false, 1, false, true);
    EXPECT_EQ(mix(mixer, 2), (Values{0, 0}));
    mixer.setPaused(v, false);
    EXPECT_EQ(mix(mixer, 2), (Values{7, 8}));
}

struct GainCase {
    std::string name;
    float volume = 1;
    bool muted = false;
    float master = 1;
    std::int16_t expected = 0; ///< of a sample of 1000
};

void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.name;
}

class MixerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGain, ScalesTheSamples) {
    const GainCase& c = GetParam();
    Mixer mixer(1);
    mixer.setMasterVolume(c.master);
    mixer.play(samples({1000, -1000}), false, c.volume, c.muted);
    EXPECT_EQ(mix(mixer, 2), (Values{c.expected, static_cast<std::int16_t>(-c.expected)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerGain,
    ::testing::Values(GainCase{"full", 1, false, 1, 1000}, GainCase{"half", 0.5f, false, 1, 500},
                      GainCase{"quarterByMaster", 0.5f, false, 0.5f, 250},
                      GainCase{"muted", 1, true, 1, 0}, GainCase{"silentMaster", 1, false, 0, 0},
                      GainCase{"aboveOneIsOne", 3, false, 1, 1000},
                      GainCase{"belowZeroIsZero", -1, false, 1, 0},
                      GainCase{"notANumberIsZero", std::numeric_limits<float>::quiet_NaN(), false,
                               1, 0}),
    [](const auto& p) { return p.param.name; });

TEST(Mixer, AVolumeChangeActsOnThePlayingVoice) {
    Mixer mixer(1);
    const auto v = mixer.play(samples({1000, 1000}), false, 1);
    EXPECT_EQ(mix(mixer, 1), (Values{1000}));
    mixer.setVolume(v, 0.25f);
    EXPECT_EQ(mix(mixer, 1), (Values{250}));
}

TEST(Mixer, TheSumIsClippedTo16Bits) {
    Mixer mixer(1);
    mixer.play(samples({30000, -30000, 100}), false, 1);
    mixer.play(samples({30000, -30000, 100}), false, 1);
    EXPECT_EQ(mix(mixer, 3), (Values{32767, -32768, 200}));
}

TEST(Mixer, RequestsForVoicesNotLiveDoNothing) {
    Mixer mixer(1);
    const auto ended = mixer.play(samples({5}), false, 1);
    mix(mixer, 1);
    const auto loop = mixer.play(samples({9}), true, 1);
    for (const engine::VoiceId gone : {engine::VoiceId{0}, ended, loop + 100}) {
        mixer.setPaused(gone, true);
        mixer.setMuted(gone, true);
        mixer.setVolume(gone, 0);
        mixer.stop(gone);
    }
    EXPECT_EQ(mix(mixer, 2), (Values{9, 9})) << "the loop was not touched";
}

TEST(Mixer, SamplesThatAreNotWholeFramesAreRefused) {
    Mixer stereo(2);
    EXPECT_EQ(stereo.play(samples({1, 2, 3}), false, 1), 0u);
    EXPECT_EQ(stereo.play(samples({}), false, 1), 0u);
    EXPECT_EQ(stereo.play(nullptr, false, 1), 0u);
    EXPECT_EQ(stereo.liveVoices(), 0u);
}

TEST(Mixer, EverySlotBusyRefusesANewVoiceAndEndedSlotsAreTakenAgainWithNewIds) {
    Mixer mixer(1);
    std::vector<engine::VoiceId> ids;
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i)
        ids.push_back(mixer.play(samples({1}), false, 1));
    ASSERT_NE(ids.front(), 0u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "all different";
    EXPECT_EQ(mixer.play(samples({1}), false, 1), 0u) << "every slot is busy";
    EXPECT_EQ(mix(mixer, 1), (Values{static_cast<std::int16_t>(Mixer::kMaxVoices)}));
    mixer.reap();
    const auto again = mixer.play(samples({2}), false, 1);
    EXPECT_GT(again, ids.back()) << "a slot used before gives a new id";
    EXPECT_FALSE(mixer.isLive(ids.front()));
}

TEST(Mixer, MixingAllocatesNothing) {
    Mixer mixer(2);
    mixer.play(samples(Values(4000, 100)), true, 0.5f);
    mixer.play(samples(Values(3000, -50)), false, 1);
    Values out(2 * 4096);
    const long before = testing_support::allocationCount();
    for (int i = 0; i < 10; ++i)
        mixer.mix(out.data(), 4096);
    EXPECT_EQ(testing_support::allocationCount() - before, 0);
}

} // namespace
