#pragma once
// Shows the wallet's balance on a label, read again every frame (the wallet is the only
// copy) and written only when it changed.
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class BalanceText : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;

    void onUpdate() override;

private:
    std::optional<std::int32_t> shown_;
};

} // namespace quorbel
