// The synthesiser: the same description gives the same samples, sizes follow the duration,
// envelopes start and end in silence, pitches come out at their frequency, loops wrap,
// bad descriptions name their field, and every sound of the game renders without clipping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth.hpp"
#include "engine/scene/scene_file.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PcmBuffer;
using engine::SynthError;
using engine::synthesize;
using Json = nlohmann::json;

Json sine(double freq, double duration = 1.0) {
    return {{"duration", duration}, {"layers", {{{"wave", "sine"}, {"freq", freq}}}}};
}

int peakOf(const std::vector<std::int16_t>& samples, std::size_t from = 0,
           std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// Sign changes of a mono buffer between two frames: twice the frequency per second.
int zeroCrossings(const PcmBuffer& pcm, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0)) ++crossings;
    return crossings;
}

TEST(Synth, TheSameDescriptionGivesTheSameSamples) {
    Json description = Json::parse(R"({
        "duration": 0.5, "seed": 3, "tempo": 120,
        "layers": [{"wave": "noise", "freq": 2000, "freqEnd": 300, "gain": 0.5},
                   {"wave": "saw", "freq": 220, "vibrato": {"rate": 6, "depth": 0.5}}],
        "notes": [{"at": 0.25, "len": 0.5, "pitch": "E5", "wave": "square", "pan": 0.5}]})");
    const PcmBuffer first = synthesize(description, 22050, 2);
    EXPECT_EQ(first.samples, synthesize(description, 22050, 2).samples);
    EXPECT_GT(peakOf(first.samples), 1000);

    description["seed"] = 4;
    EXPECT_NE(first.samples, synthesize(description, 22050, 2).samples) << "noise follows the seed";
}

TEST(Synth, FrameCountFollowsDurationRateAndChannels) {
    struct Case {
        double duration;
        int rate;
        int channels;
        std::size_t frames;
    };
    for (const Case& c :
         {Case{1.0, 44100, 1, 44100}, Case{0.5, 44100, 2, 22050}, Case{0.06, 48000, 1, 2880},
          Case{2.5, 8000, 2, 20000}, Case{0.00001, 44100, 1, 0}}) {
        const PcmBuffer pcm = synthesize(sine(440, c.duration), c.rate, c.channels);
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.frames(), c.frames) << c.duration << " s at " << c.rate;
        EXPECT_EQ(pcm.samples.size(), c.frames * static_cast<std::size_t>(c.channels));
    }
    EXPECT_THROW(static_cast<void>(synthesize(sine(440), 4000)), SynthError);
    EXPECT_THROW(static_cast<void>(synthesize(sine(440), 44100, 3)), SynthError);
}

TEST(Synth, ALayerIsSilentOutsideItsSpanAndFadesAtBothEnds) {
    // No attack and no release asked for: the shortest fades still apply.
    const PcmBuffer pcm = synthesize(Json::parse(R"({"duration": 1, "layers": [
        {"wave": "square", "freq": 300, "start": 0.25, "length": 0.5,
         "attack": 0, "release": 0}]})"));
    const std::size_t begin = 11025, end = 33075;
    EXPECT_EQ(peakOf(pcm.samples, 0, begin), 0) << "silence before the start";
    EXPECT_EQ(peakOf(pcm.samples, end), 0) << "silence after the length";
    EXPECT_LT(peakOf(pcm.samples, begin, begin + 8), 3000) << "fades in";
    EXPECT_LT(peakOf(pcm.samples, end - 8, end), 500) << "fades out";
    EXPECT_GT(peakOf(pcm.samples, begin + 4410, end - 4410), 30000) << "full level between";
}

TEST(Synth, EnvelopeRisesDecaysToSustainAndReleases) {
    const PcmBuffer pcm = synthesize(Json::parse(R"({"duration": 1, "layers": [
        {"wave": "square", "freq": 441, "attack": 0.1, "decay": 0.1, "sustain": 0.5,
         "release": 0.2}]})"));
    const auto level = [&](double at) { // the peak of the 10 ms around a time
        const auto frame = static_cast<std::size_t>(at * 44100);
        return peakOf(pcm.samples, frame - 220, frame + 220) / 32767.0;
    };
    EXPECT_NEAR(level(0.05), 0.5, 0.06) << "half way up the attack";
    EXPECT_NEAR(level(0.1), 1.0, 0.06) << "top of the attack";
    EXPECT_NEAR(level(0.5), 0.5, 0.02) << "sustain";
    EXPECT_LT(level(0.9), 0.15) << "most of the release done";
    EXPECT_EQ(pcm.samples.back(), 0) << "a sound that does not loop ends at zero";
}

TEST(Synth, PitchesSoundAtTheirFrequency) {
    struct Case {
        const char* what;
        Json description;
        double hz;
    };
    const auto note = [](Json pitch) {
        return Json{
            {"duration", 1}, {"tempo", 60}, {"notes", {{{"at", 0}, {"len", 1}, {"pitch", pitch}}}}};
    };
    const std::vector<Case> cases = {
        {"sine 440 Hz", sine(440), 440},
        {"sine 1000 Hz", sine(1000), 1000},
        {"triangle 250 Hz",
         Json::parse(R"({"duration": 1, "layers": [{"wave": "triangle", "freq": 250}]})"), 250},
        {"A4 by name", note("A4"), 440},
        {"C5 by name", note("C5"), 523.25},
        {"F#3 by name", note("F#3"), 185.0},
        {"MIDI 81", note(81), 880},
    };
    for (const Case& c : cases) {
        const PcmBuffer pcm = synthesize(c.description);
        // Leave out the fades at both ends; count over the 0.9 s between.
        const double hz = zeroCrossings(pcm, 2205, 41895) / 2.0 / 0.9;
        EXPECT_NEAR(hz, c.hz, 2.0) << c.what;
    }
}

TEST(Synth, GlidesMoveTheFrequencyExponentiallyOrLinearly) {
    for (const char* glide : {"exponential", "linear"}) {
        Json description = sine(200, 1);
        description["layers"][0]["freqEnd"] = 800;
        description["layers"][0]["glide"] = glide;
        const PcmBuffer pcm = synthesize(description);
        const double middle = zeroCrossings(pcm, 19845, 24255) / 2.0 / 0.1;
        // Half way: 400 Hz (the geometric mean) or 500 Hz (the arithmetic one).
        EXPECT_NEAR(middle, std::string(glide) == "linear" ? 500 : 400, 15) << glide;
    }
}

TEST(Synth, PanPlacesASoundBetweenTheChannels) {
    Json description = sine(440, 0.2);
    description["layers"][0]["pan"] = -1;
    PcmBuffer pcm = synthesize(description, 44100, 2);
    std::vector<std::int16_t> left, right;
    for (std::size_t i = 0; i < pcm.samples.size(); i += 2) {
        left.push_back(pcm.samples[i]);
        right.push_back(pcm.samples[i + 1]);
    }
    EXPECT_GT(peakOf(left), 30000);
    EXPECT_EQ(peakOf(right), 0);

    description["layers"][0]["pan"] = 0;
    pcm = synthesize(description, 44100, 2);
    for (std::size_t i = 0; i < pcm.samples.size(); i += 2)
        ASSERT_EQ(pcm.samples[i], pcm.samples[i + 1]) << "the centre is the same in both";
}

TEST(Synth, ALoopingSoundWrapsWhatRunsPastItsEndToItsStart) {
    Json description = Json::parse(R"({"duration": 1, "layers": [
        {"wave": "sine", "freq": 500, "start": 0.7, "length": 0.5}]})");
    EXPECT_EQ(peakOf(synthesize(description).samples, 0, 8820), 0);
    description["loop"] = true;
    const PcmBuffer looped = synthesize(description);
    EXPECT_GT(peakOf(looped.samples, 0, 4410), 20000) << "the last 0.2 s sound at the start";
    EXPECT_EQ(peakOf(looped.samples, 8820, 30870), 0) << "and nowhere else before the layer";
}

TEST(Synth, LoudMixesAreClampedNotWrapped) {
    const PcmBuffer pcm = synthesize(Json::parse(R"({"duration": 0.1, "layers": [
        {"wave": "square", "freq": 100}, {"wave": "square", "freq": 100},
        {"wave": "square", "freq": 100}]})"));
    const auto [low, high] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    EXPECT_EQ(*high, 32767);
    EXPECT_EQ(*low, -32767);
    // In the first half period of a square the mix is positive: clamped, never wrapped.
    for (std::size_t i = 200; i < 220; ++i)
        EXPECT_EQ(pcm.samples[i], 32767) << i;
}

TEST(Synth, BadDescriptionsNameTheirField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"([1, 2])", ""},
        {R"({"layers": [{"freq": 440}]})", "duration"},
        {R"({"duration": 0, "layers": [{"freq": 440}]})", "duration"},
        {R"({"duration": "long", "layers": [{"freq": 440}]})", "duration"},
        {R"({"duration": 1, "gain": 1.5, "layers": [{"freq": 440}]})", "gain"},
        {R"({"duration": 1})", "layers"},
        {R"({"duration": 1, "layers": {}})", "layers"},
        {R"({"duration": 1, "layers": [{"freq": 440}, {"wave": "sine"}]})", "layers[1].freq"},
        {R"({"duration": 1, "layers": [{"freq": -5}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "organ", "freq": 440}]})", "layers[0].wave"},
        {R"({"duration": 1, "layers": [{"freq": 440, "sustain": 2}]})", "layers[0].sustain"},
        {R"({"duration": 1, "layers": [{"freq": 440, "start": 1}]})", "layers[0].start"},
        {R"({"duration": 1, "layers": [{"freq": 440, "frq": 1}]})", "layers[0].frq"},
        {R"({"duration": 1, "layers": [{"freq": 440, "glide": "fast"}]})", "layers[0].glide"},
        {R"({"duration": 1, "layers": [{"freq": 440, "vibrato": {"rate": 5}}]})",
         "layers[0].vibrato.depth"},
        {R"({"duration": 1, "layers": [{"freq": 440, "pan": 3}]})", "layers[0].pan"},
        {R"({"duration": 1, "layers": [{"wave": "noise", "freqEnd": 100}]})", "layers[0].freqEnd"},
        {R"({"duration": 1, "seed": -1, "layers": [{"freq": 440}]})", "seed"},
        {R"({"duration": 1, "loop": 1, "layers": [{"freq": 440}]})", "loop"},
        {R"({"duration": 1, "notes": [{"at": 0, "len": 1, "pitch": 60}]})", "tempo"},
        {R"({"duration": 1, "tempo": 60, "notes": [{"at": 0, "len": 1, "pitch": "H4"}]})",
         "notes[0].pitch"},
        {R"({"duration": 1, "tempo": 60, "notes": [{"at": 0, "len": 1, "pitch": 128}]})",
         "notes[0].pitch"},
        {R"({"duration": 1, "tempo": 60, "notes": [{"at": 0, "pitch": 60}]})", "notes[0].len"},
        {R"({"duration": 1, "tempo": 60, "notes": [{"at": 2, "len": 1, "pitch": 60}]})",
         "notes[0].at"},
        {R"({"duration": 1, "tempo": 60,
             "notes": [{"at": 0, "len": 1, "pitch": 60, "voice": "pad"}]})",
         "notes[0].voice"},
        {R"({"duration": 1, "tempo": 60, "voices": {"pad": {"attack": -1}},
             "notes": [{"at": 0, "len": 1, "pitch": 60, "voice": "pad"}]})",
         "voices.pad.attack"},
        {R"({"duration": 1, "tempo": 60,
             "notes": [{"at": 0, "len": 1, "pitch": 60, "wave": "noise"}]})",
         "notes[0].wave"},
        {R"({"duration": 1, "volume": 1, "layers": [{"freq": 440}]})", "volume"},
    };
    for (const Case& c : cases) {
        try {
            static_cast<void>(engine::Synth(Json::parse(c.json)));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const SynthError& e) {
            EXPECT_EQ(e.field(), c.field) << c.json << "\n" << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, NoteNamesMapToMidiNumbers) {
    struct Case {
        const char* name;
        std::optional<int> midi;
    };
    const Case cases[] = {
        {"C4", 60}, {"A4", 69},  {"C#4", 61}, {"Db4", 61}, {"B3", 59},   {"Cb4", 59},
        {"C-1", 0}, {"G9", 127}, {"A0", 21},  {"G#9", {}}, {"Cb-1", {}}, {"H4", {}},
        {"c4", {}}, {"C", {}},   {"C10", {}}, {"C#", {}},  {"", {}},     {"E4 ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::midiFromNoteName(c.name), c.midi) << c.name;
    EXPECT_DOUBLE_EQ(engine::midiToHz(69), 440);
    EXPECT_NEAR(engine::midiToHz(60), 261.626, 0.001);
}

TEST(GameSounds, EveryFileParsesAndRendersWithoutClipping) {
    const fs::path folder = fs::path(QUORBEL_ASSETS_DIR) / "sounds";
    const std::vector<std::string> expected = {
        "BonusSfx",      "Click",      "CongratulationWrittingSfx",
        "dragSquareSfx", "music",      "panelLoseGame",
        "scoreAdd",      "clearOne",   "clearTwo",
        "clearThree",    "dropRefused"};
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ASSERT_EQ(entry.path().extension(), ".json");
        const Json file_json = engine::readJsonFile(entry.path(), "sounds/" + file);
        ASSERT_EQ(file_json.at("asset"), "AudioClip");
        const Json& json = file_json.at("fields");
        const auto name = json.at("name").get<std::string>();
        EXPECT_EQ(name, entry.path().stem().string());
        found.push_back(name);
        try {
            const engine::Synth synth(json.at("synth"));
            EXPECT_DOUBLE_EQ(json.at("duration").get<double>(), synth.duration());
            for (int channels : {1, 2}) {
                const PcmBuffer pcm = synth.render(44100, channels);
                const int peak = peakOf(pcm.samples);
                EXPECT_LT(peak, 32000) << "clips or nearly: " << channels << " channels";
                EXPECT_GT(peak, 3000) << "too quiet: " << channels << " channels";
                if (!synth.loops()) {
                    EXPECT_EQ(pcm.samples.back(), 0);
                }
            }
        } catch (const SynthError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(found, sorted);
}

TEST(GameSounds, TheMusicLoopsWithoutASeam) {
    const Json json =
        engine::readJsonFile(fs::path(QUORBEL_ASSETS_DIR) / "sounds/music.json", "music")
            .at("fields");
    const engine::Synth music(json.at("synth"));
    ASSERT_TRUE(music.loops());
    EXPECT_GE(music.duration(), 16);
    EXPECT_LE(music.duration(), 32);
    const PcmBuffer pcm = music.render();
    // The step from the last sample to the first is no bigger than steps inside the tune.
    int largestStep = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), largestStep);
    EXPECT_GT(peakOf(pcm.samples, 0, 441), 500) << "the tune is already sounding at the loop point";
}

} // namespace
