// Audio sources: which requests reach the device for each operation, how long a sound
// counts as playing, and what scene loads, hiding and destruction do to sounds.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "platform/headless/headless_audio.hpp"
#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using engine::AudioSource;
using testing_support::EngineFixture;
using testing_support::Singleton;
using Requests = std::vector<std::string>;

// Music plays on awake, loops and is kept across loads; Speaker (under Board) does not.
class Audio : public EngineFixture {
public:
    void SetUp() override {
        Singleton::instance.reset();
        buildList(R"(["Main", "Other"])");
        asset("sounds/pop.json",
              R"({"asset": "AudioClip", "fields": {"name": "pop", "duration": 0.25}})");
        asset("sounds/theme.json",
              R"({"asset": "AudioClip", "fields": {"name": "theme", "duration": 2}})");
        scene("Main", R"([
          {"name": "Music", "components": [
             {"type": "Singleton"},
             {"type": "AudioSource", "fields": {"clip": "sounds/theme.json", "loop": true,
                                                "playOnAwake": true}}]},
          {"name": "Board", "children": [{"name": "Speaker", "components": [
             {"type": "AudioSource", "fields": {"clip": "sounds/pop.json", "volume": 0.5}}]}]}])");
        scene("Other", R"([{"name": "Menu"}])");
    }
    void TearDown() override { Singleton::instance.reset(); }

    AudioSource& source(std::string_view path) { return *object(path).getComponent<AudioSource>(); }
    AudioSource& speaker() { return source("Board/Speaker"); }
    engine::Ref<engine::AudioClip> pop() { return speaker().clip; }

    engine::HeadlessAudioDevice& device() {
        engine::HeadlessAudioDevice* d =
            engine::headlessDevice(engine().system<engine::AudioSystem>());
        if (!d) throw std::runtime_error("the headless device was replaced");
        return *d;
    }
    /// The requests since the last call, described, then cleared.
    Requests requests() {
        Requests out;
        for (const auto& r : device().requests())
            out.push_back(engine::describe(r));
        device().clearRequests();
        return out;
    }
};

TEST_F(Audio, PlayOnAwakeStartsWithTheSceneLoad) {
    load("Main");
    EXPECT_EQ(requests(), (Requests{"0 play Music theme loop"}));
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_FALSE(speaker().isPlaying());
}

TEST_F(Audio, KeptMusicPlaysOnceWhenItsSceneIsLoadedAgain) {
    load("Main");
    for (const char* next : {"Other", "Main", "Main"}) {
        engine().loadScene(next);
        step();
    }
    EXPECT_EQ(requests(), (Requests{"0 play Music theme loop"}))
        << "the copies that removed themselves stayed silent, and the kept one went on";
    EXPECT_TRUE(source("Music").isPlaying());
}

struct OperationCase {
    const char* name;
    std::function<void(Audio&)> act;
    Requests expected;
};

class Operations : public Audio, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(Operations, SendTheirRequestsToTheDevice) {
    load("Main");
    requests(); // the music
    GetParam().act(*this);
    EXPECT_EQ(requests(), GetParam().expected);
    EXPECT_EQ(errors(), "");
}

const char* const kPlay = "0 play Board/Speaker pop volume=0.5";
const char* const kStop = "0 stop Board/Speaker pop";

INSTANTIATE_TEST_SUITE_P(
    Cases, Operations,
    ::testing::Values(
        OperationCase{"Play", [](Audio& f) { f.speaker().Play(); }, {kPlay}},
        OperationCase{"PlayAgainRestarts",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().Play();
                      },
                      {kPlay, kStop, kPlay}},
        OperationCase{"PauseAndUnPauseOnlyOnce",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().Pause();
                          f.speaker().Pause();
                          f.speaker().UnPause();
                          f.speaker().UnPause();
                      },
                      {kPlay, "0 pause Board/Speaker pop", "0 resume Board/Speaker pop"}},
        OperationCase{"NothingToStopPauseOrMute",
                      [](Audio& f) {
                          f.speaker().Stop();
                          f.speaker().Pause();
                          f.speaker().UnPause();
                          f.speaker().setMute(true);
                      },
                      {}},
        OperationCase{"OneShotsOverlapEachOtherAndPlay",
                      [](Audio& f) {
                          f.speaker().PlayOneShot(f.pop());
                          f.speaker().PlayOneShot(f.pop(), 0.5f);
                          f.speaker().Play();
                      },
                      {kPlay, "0 play Board/Speaker pop volume=0.25", kPlay}},
        OperationCase{"StopStopsEverySound",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                          f.speaker().Stop();
                          f.speaker().Stop();
                      },
                      {kPlay, kPlay, kStop, kStop}},
        OperationCase{"PauseAndUnPauseEverySound",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                          f.speaker().Pause();
                          f.speaker().UnPause();
                      },
                      {kPlay, kPlay, "0 pause Board/Speaker pop", "0 pause Board/Speaker pop",
                       "0 resume Board/Speaker pop", "0 resume Board/Speaker pop"}},
        OperationCase{"MuteReachesEverySoundAndNewOnes",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                          f.speaker().setMute(true);
                          f.speaker().setMute(true);
                          f.speaker().PlayOneShot(f.pop());
                          f.speaker().setMute(false);
                      },
                      {kPlay, kPlay, "0 mute Board/Speaker pop muted",
                       "0 mute Board/Speaker pop muted",
                       "0 play Board/Speaker pop muted volume=0.5", "0 unmute Board/Speaker pop",
                       "0 unmute Board/Speaker pop", "0 unmute Board/Speaker pop"}},
        OperationCase{"LoopAndVolumeAreReadWhenASoundStarts",
                      [](Audio& f) {
                          f.speaker().loop = true;
                          f.speaker().volume = 3;
                          f.speaker().Play();
                          f.speaker().loop = false;
                          f.speaker().volume = -1;
                          f.speaker().PlayOneShot(f.pop());
                      },
                      {"0 play Board/Speaker pop loop", "0 play Board/Speaker pop volume=0"}},
        OperationCase{"NoClipNoSound",
                      [](Audio& f) {
                          f.speaker().PlayOneShot(nullptr);
                          f.speaker().clip = nullptr;
                          f.speaker().Play();
                      },
                      {}},
        OperationCase{"AHiddenSourcePlaysNothing",
                      [](Audio& f) {
                          f.object("Board").setActive(false);
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                      },
                      {}},
        OperationCase{
            "HidingStopsALoopingSoundForGood",
            [](Audio& f) {
                f.speaker().loop = true;
                f.speaker().Play();
                f.object("Board").setActive(false);
                f.object("Board").setActive(true);
            },
            {"0 play Board/Speaker pop loop volume=0.5", "0 stop Board/Speaker pop loop"}},
        OperationCase{"HidingLetsOtherSoundsPlayOn",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                          f.object("Board").setActive(false);
                          EXPECT_TRUE(f.speaker().isPlaying());
                      },
                      {kPlay, kPlay}},
        OperationCase{"DestroyingStopsEverySoundAtTheEndOfTheFrame",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.speaker().PlayOneShot(f.pop());
                          f.engine().destroy(f.object("Board"));
                          f.step();
                      },
                      {kPlay, kPlay, "1 stop Board/Speaker pop", "1 stop Board/Speaker pop"}},
        OperationCase{"ASceneLoadStopsTheSceneButNotTheKeptMusic",
                      [](Audio& f) {
                          f.speaker().Play();
                          f.engine().loadScene("Other");
                          f.step();
                      },
                      {kPlay, "1 stop Board/Speaker pop"}},
        OperationCase{"OperationsByNameFromDelayedCalls",
                      [](Audio& f) {
                          f.speaker().invoke("Play", 0.02);
                          f.step(2);
                      },
                      {"2 play Board/Speaker pop volume=0.5"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Audio, ASoundThatDoesNotLoopPlaysForItsDurationInRealTime) {
    load("Main");
    speaker().Play();
    EXPECT_TRUE(speaker().isPlaying());
    step(10); // 0.17 s of 0.25
    EXPECT_TRUE(speaker().isPlaying());
    engine().time().timeScale = 0; // game time stops, sounds do not
    step(10);
    EXPECT_FALSE(speaker().isPlaying());
}

TEST_F(Audio, PausedTimeDoesNotCount) {
    load("Main");
    speaker().Play();
    step(6); // 0.1 s
    speaker().Pause();
    EXPECT_FALSE(speaker().isPlaying());
    step(60);
    EXPECT_FALSE(speaker().isPlaying());
    speaker().UnPause();
    EXPECT_TRUE(speaker().isPlaying());
    step(6); // 0.2 s played
    EXPECT_TRUE(speaker().isPlaying());
    step(6); // 0.3 s
    EXPECT_FALSE(speaker().isPlaying());
}

TEST_F(Audio, PlayRestartsAPausedSoundFromTheBeginning) {
    load("Main");
    speaker().Play();
    step(12); // 0.2 s
    speaker().Pause();
    speaker().Play();
    EXPECT_TRUE(speaker().isPlaying());
    step(12);
    EXPECT_TRUE(speaker().isPlaying()) << "0.2 s of the new sound, not 0.4 s";
}

TEST_F(Audio, ALoopingSoundPlaysUntilStopped) {
    load("Main");
    runner().runSeconds(10);
    EXPECT_TRUE(source("Music").isPlaying());
    source("Music").Stop();
    EXPECT_FALSE(source("Music").isPlaying());
}

TEST_F(Audio, OneShotsDoNotCountAsPlaying) {
    load("Main");
    speaker().PlayOneShot(pop());
    EXPECT_FALSE(speaker().isPlaying());
}

TEST_F(Audio, AReplacedDeviceHearsNothingAboutTheOldOnesVoices) {
    load("Main");
    speaker().Play();
    auto& audio = engine().system<engine::AudioSystem>();
    audio.setDevice(std::make_unique<engine::HeadlessAudioDevice>(engine().time()));
    speaker().Play();       // its old voice is not stopped on the new device
    source("Music").Stop(); // nor is the music's, though the new device has a voice 1 now
    EXPECT_EQ(requests(), (Requests{kPlay}));
}

} // namespace
