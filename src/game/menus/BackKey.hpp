#pragma once
// A screen's back key: each press does what a press on the first of `buttons` that is
// shown and enabled would do. A panel's close button listed before the screen's back
// button makes the key close the panel first, as players of phone games expect.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/ui_controls.hpp"

namespace quorbel {

class BackKey : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> buttons;

    void onUpdate() override;
};

} // namespace quorbel
