#pragma once
// The services a back end hands the engine when the engine is made: how to make its audio
// device, its URL opener, its reminder presenter, its ad network and its vibration. Each system of
// the engine asks for its own when it is first used. The rest of what a back end provides (the
// screen, the input feed, the clock, the data folder) is in docs/platform.md.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AudioDevice;
class UrlOpenerBackend;
class NotificationPresenter;
class AdNetwork;
class Vibrator;
struct AdSettings;
struct Time;

struct PlatformServices {
    /// The audio device; also made again when a device is taken away (AudioSystem::setDevice).
    std::function<std::unique_ptr<AudioDevice>(const Time& time)> makeAudioDevice;
    std::function<std::unique_ptr<UrlOpenerBackend>()> makeUrlOpener;
    std::function<std::unique_ptr<NotificationPresenter>()> makeNotificationPresenter;
    /// The ad network, from the game's ad settings and a seed of the engine's generator.
    std::function<std::unique_ptr<AdNetwork>(const AdSettings& settings, std::uint64_t seed)>
        makeAdNetwork;
    /// The device's vibration.
    std::function<std::unique_ptr<Vibrator>()> makeVibrator;

    /// True when every maker is set.
    [[nodiscard]] bool complete() const {
        return makeAudioDevice && makeUrlOpener && makeNotificationPresenter && makeAdNetwork &&
               makeVibrator;
    }
};

} // namespace engine
