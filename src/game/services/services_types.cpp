#include "game/services/services_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/services/GoogleAdMobController.hpp"

namespace quorbel {

void registerServicesTypes(engine::Registry& registry) {
    registry.component<GoogleAdMobController>("GoogleAdMobController")
        .op("DisplayInterstitialAd", &GoogleAdMobController::showInterstitialAd)
        .op("DisplayRewardedAd", &GoogleAdMobController::showRewardedAd);
}

} // namespace quorbel
