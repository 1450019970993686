#include "platform/headless/headless_services.hpp"

#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_presenter.hpp"
#include "platform/headless/headless_url_opener.hpp"
#include "platform/headless/headless_vibrator.hpp"
#include "platform/headless/simulated_ad_network.hpp"

namespace engine {

PlatformServices headlessServices() {
    PlatformServices services;
    services.makeAudioDevice = [](const Time& time) {
        return std::make_unique<HeadlessAudioDevice>(time);
    };
    services.makeUrlOpener = [] { return std::make_unique<HeadlessUrlOpener>(); };
    services.makeNotificationPresenter = [] {
        return std::make_unique<HeadlessNotificationPresenter>();
    };
    services.makeAdNetwork = [](const AdSettings& settings, std::uint64_t seed) {
        return std::make_unique<SimulatedAdNetwork>(settings.fillRate, settings.loadSeconds, seed);
    };
    services.makeVibrator = [] { return std::make_unique<HeadlessVibrator>(); };
    return services;
}

} // namespace engine
