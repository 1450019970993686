// Clip files: their values reach the clip, they are shared, and broken ones fail to load
// with a message that names the file and the field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

class ClipFiles : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([
          {"name": "One", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/clip.json"}}]},
          {"name": "Two", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/clip.json"}}]}])");
    }
    engine::AudioClip* clipOf(std::string_view path) {
        return object(path).getComponent<engine::AudioSource>()->clip.get();
    }
};

TEST_F(ClipFiles, KeepTheirValuesAndTheSynthDescriptionAsItIs) {
    asset("sounds/clip.json", R"({"asset": "AudioClip", "fields": {
        "name": "chime", "duration": 1.5, "file": "sounds/chime.ogg",
        "synth": {"wave": "triangle", "notes": [60, 64], "envelope": {"release": 0.25}}}})");
    load("Main");
    const engine::AudioClip* clip = clipOf("One");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "chime");
    EXPECT_DOUBLE_EQ(clip->duration, 1.5);
    EXPECT_EQ(clip->file, "sounds/chime.ogg");
    EXPECT_EQ(clip->synth.json(),
              nlohmann::json::parse(
                  R"({"wave": "triangle", "notes": [60, 64], "envelope": {"release": 0.25}})"));
    EXPECT_EQ(clip->assetPath(), "sounds/clip.json");
    EXPECT_EQ(clipOf("Two"), clip) << "one clip for every source that names the file";
    load("Main");
    EXPECT_EQ(clipOf("One"), clip) << "and for every scene";
}

TEST_F(ClipFiles, NeedNeitherSynthNorFile) {
    asset("sounds/clip.json",
          R"({"asset": "AudioClip", "fields": {"name": "pop", "duration": 0.1}})");
    load("Main");
    EXPECT_TRUE(clipOf("One")->synth.is_null());
    EXPECT_EQ(clipOf("One")->file, "");
}

struct BrokenClip {
    const char* name;
    const char* fields;
    const char* mustSay;
};

class BrokenClips : public ClipFiles, public ::testing::WithParamInterface<BrokenClip> {};

TEST_P(BrokenClips, FailToLoadNamingTheFileAndTheField) {
    asset("sounds/clip.json",
          std::string(R"({"asset": "AudioClip", "fields": )") + GetParam().fields + "}");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    const std::string message = errors();
    for (const char* part :
         {"scenes/Main.scene.json", "field 'clip'", "sounds/clip.json", GetParam().mustSay})
        EXPECT_NE(message.find(part), std::string::npos)
            << "missing \"" << part << "\" in " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenClips,
    ::testing::Values(
        BrokenClip{"NoName", R"({"duration": 1})", "field 'name'"},
        BrokenClip{"EmptyName", R"({"name": "", "duration": 1})", "field 'name'"},
        BrokenClip{"NameNotAText", R"({"name": 3, "duration": 1})",
                   "field 'name': expected a text"},
        BrokenClip{"NoDuration", R"({"name": "pop"})", "field 'duration'"},
        BrokenClip{"ZeroDuration", R"({"name": "pop", "duration": 0})", "field 'duration'"},
        BrokenClip{"DurationNotANumber", R"({"name": "pop", "duration": "long"})",
                   "field 'duration': expected a number, got the text \"long\""},
        BrokenClip{"SynthNotAnObject", R"({"name": "pop", "duration": 1, "synth": [1, 2]})",
                   "field 'synth': expected an object, got a list of 2"},
        BrokenClip{"FileOutsideTheAssets",
                   R"({"name": "pop", "duration": 1, "file": "../pop.ogg"})", "field 'file'"},
        BrokenClip{"UnknownField", R"({"name": "pop", "duration": 1, "pitch": 2})",
                   "field 'pitch'"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
