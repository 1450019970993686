#pragma once
// Shows the count of a counter button (addCoin) on its label, every frame, so that the
// player sees how far the count is from the balance it raises.
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/addCoin.hpp"

namespace quorbel {

class CounterText : public engine::Component {
public:
    engine::Ref<addCoin> counter;
    engine::Ref<engine::TextLabel> label;
    std::string prefix = "COUNT ";

    void onUpdate() override {
        const addCoin* c = counter.get();
        engine::TextLabel* l = label.get();
        if (c && l) l->setText(prefix + shortNumber(c->count, kBalanceDigits));
    }
};

} // namespace quorbel
