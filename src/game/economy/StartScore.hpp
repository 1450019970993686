#pragma once
// Shows the wallet's balance, refreshed every frame, and offers the rewarded-advert
// top-up of 250 coins with a two-second coin effect and a sound.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class StartScore : public engine::Component {
public:
    engine::Ref<engine::TextLabel> balanceLabel;
    std::int32_t balance = 0;
    engine::Ref<engine::SceneObject> coinEffect;

    void onStart() override;
    void onUpdate() override;

    void watchAdForCoins();
    void endCoinEffect();
};

} // namespace quorbel
