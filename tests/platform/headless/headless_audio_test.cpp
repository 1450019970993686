// The headless audio device: what it records, and the requests it ignores.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "platform/headless/headless_audio.hpp"

namespace {

using Requests = std::vector<std::string>;

TEST(HeadlessAudioDevice, IgnoresVoicesThatEndedOrNeverWere) {
    engine::Time time;
    engine::HeadlessAudioDevice device(time);
    engine::AudioClip clip;
    clip.name = "blip";
    clip.duration = 1;
    time.frameCount = 7;
    const auto once = device.play({clip, false, 1, false, "A"});
    const auto looped = device.play({clip, true, 1, false, "B"});
    const auto paused = device.play({clip, false, 1, false, "C"});
    device.pause(paused);
    time.realtime = 5;
    time.frameCount = 8;
    device.stop(once); // ended at 1 s
    device.stop(0);
    device.stop(99);
    device.pause(looped);
    device.resume(paused); // paused at 0 s: 1 s left
    time.realtime = 5.5;
    device.setMuted(paused, true);
    time.realtime = 6.5;
    device.stop(paused);
    Requests got;
    for (const auto& r : device.requests())
        got.push_back(engine::describe(r));
    EXPECT_EQ(got,
              (Requests{"7 play A blip", "7 play B blip loop", "7 play C blip", "7 pause C blip",
                        "8 pause B blip loop", "8 resume C blip", "8 mute C blip muted"}));
    EXPECT_EQ(device.liveVoices(), 1u);
}

} // namespace
