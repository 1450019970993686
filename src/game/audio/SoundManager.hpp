#pragma once
// The two switches of the settings panel: sound effects and music. Each label names
// what the next press will do, so it reads "OFF" while the thing is on.
#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class SoundManager : public engine::Component {
public:
    engine::Ref<engine::TextLabel> toggleMusictxt;
    engine::Ref<engine::TextLabel> toggleFxtxt;

    void onStart() override;
    void SfxToggle();
    void MusicToggle();
};

} // namespace quorbel
