// The shared sound-effect service and the background music: one of each per run, kept
// across scene loads, effects only while the switch is on.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/game_types.hpp"
#include "platform/headless/headless_audio.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

class SoundServices : public testing_support::EngineFixture {
public:
    void SetUp() override {
        registry_ = gameRegistry();
        for (const char* clip : {"click", "score", "music"})
            asset(std::string("sounds/") + clip + ".json",
                  std::string(R"({"asset": "AudioClip", "fields": {"name": ")") + clip +
                      R"(", "duration": 0.5}})");
        buildList(R"(["Splash", "Other"])");
        scene("Splash", R"([
          {"name": "Sfx", "components": [
             {"type": "SfxManager", "fields": {"Audio": "Sfx", "Click": "sounds/click.json",
                                               "scoreAdd": "sounds/score.json"}},
             {"type": "AudioSource"}]},
          {"name": "Music", "components": [
             {"type": "BGScript"},
             {"type": "AudioSource", "fields": {"clip": "sounds/music.json", "loop": true,
                                                "playOnAwake": true}}]}])");
        scene("Other", "[]");
        load("Splash");
        step();
    }
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const auto& r :
             engine::headlessDevice(engine().system<engine::AudioSystem>())->requests())
            if (r.kind == engine::AudioRequest::Kind::Play) out.push_back(engine::describe(r));
        return out;
    }
    int copies(const std::string& name) {
        int n = 0;
        engine().forEachObject([&](engine::SceneObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
};

TEST_F(SoundServices, EffectsPlayOnceOverlappingWhileTheSwitchIsOn) {
    const auto before = plays().size();
    SfxManager::play(&SfxManager::scoreAdd);
    SfxManager::play(&SfxManager::scoreAdd);
    SfxManager::play(&SfxManager::Click);
    const auto after = plays();
    ASSERT_EQ(after.size(), before + 3);
    EXPECT_NE(after[before].find("Sfx score"), std::string::npos) << after[before];
    EXPECT_NE(after[before + 2].find("Sfx click"), std::string::npos);

    SfxManager::sfxInstance->musicToggle = false;
    SfxManager::play(&SfxManager::scoreAdd);
    EXPECT_EQ(plays().size(), before + 3);
    EXPECT_TRUE(BGScript::BgInstance->Audio->isPlaying()) << "the music is not an effect";
}

TEST_F(SoundServices, OneOfEachAfterTheFirstSceneIsLoadedAgain) {
    SfxManager::sfxInstance->musicToggle = false;
    const auto musicPlays = [&] {
        int n = 0;
        for (const auto& p : plays())
            n += p.find(" music") != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(musicPlays(), 1);
    for (const char* next : {"Other", "Splash", "Splash"}) {
        engine().loadScene(next);
        step(2);
    }
    EXPECT_EQ(copies("Sfx"), 1);
    EXPECT_EQ(copies("Music"), 1);
    EXPECT_EQ(musicPlays(), 1) << "the copy's music never starts";
    EXPECT_FALSE(SfxManager::sfxInstance->musicToggle) << "the switch state survives";
    EXPECT_TRUE(BGScript::BgInstance->Audio->isPlaying());
}

} // namespace
} // namespace quorbel
