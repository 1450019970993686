// The settings panel's sound switches: what they do and how their labels read.
#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/game_types.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

class Switches : public testing_support::EngineFixture {
public:
    void SetUp() override {
        registry_ = gameRegistry();
        asset("sounds/music.json",
              R"({"asset": "AudioClip", "fields": {"name": "music", "duration": 20}})");
        buildList(R"(["Menu"])");
        scene("Menu", R"([
          {"name": "Sfx", "components": [{"type": "SfxManager", "fields": {"Audio": "Sfx"}}, {"type": "AudioSource"}]},
          {"name": "Music", "components": [{"type": "BGScript"},
            {"type": "AudioSource", "fields": {"clip": "sounds/music.json", "loop": true, "playOnAwake": true}}]},
          {"name": "Panel", "components": [{"type": "SoundManager", "fields": {
              "toggleMusictxt": "Panel/Music", "toggleFxtxt": "Panel/Fx"}}],
           "children": [{"name": "Music", "components": [{"type": "TextLabel"}]},
                        {"name": "Fx", "components": [{"type": "TextLabel"}]}]}])");
        load("Menu");
        step();
    }
    SoundManager& panel() { return *object("Panel").getComponent<SoundManager>(); }
    std::string label(const char* which) {
        return object(std::string("Panel/") + which).getComponent<engine::TextLabel>()->text();
    }
};

TEST_F(Switches, LabelsNameWhatTheNextPressDoes) {
    EXPECT_EQ(label("Music"), "OFF");
    EXPECT_EQ(label("Fx"), "OFF");
    panel().SfxToggle();
    EXPECT_FALSE(SfxManager::sfxInstance->musicToggle);
    EXPECT_EQ(label("Fx"), "ON");
    panel().SfxToggle();
    EXPECT_TRUE(SfxManager::sfxInstance->musicToggle);
    EXPECT_EQ(label("Fx"), "OFF");
}

TEST_F(Switches, MusicPausesAndPlaysAgainAndTheLabelFollowsAReopenedPanel) {
    panel().MusicToggle();
    EXPECT_FALSE(BGScript::BgInstance->Audio->isPlaying());
    EXPECT_EQ(label("Music"), "ON");
    engine().loadScene("Menu"); // the panel opens again; the kept music stays paused
    step(2);
    EXPECT_EQ(label("Music"), "ON");
    panel().MusicToggle();
    EXPECT_TRUE(BGScript::BgInstance->Audio->isPlaying());
    EXPECT_EQ(label("Music"), "OFF");
}

} // namespace
} // namespace quorbel
