#pragma once
// The two switches of the settings panel: sound effects and music. Each label names
// what the next press will do, so it reads "OFF" while the thing is on; the switch
// itself shows the state at a glance, lit while on and dimmed while off. A press saves
// the switch, and the next start begins as it was left.
#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class SoundManager : public engine::Component {
public:
    engine::Ref<engine::TextLabel> toggleMusictxt;
    engine::Ref<engine::TextLabel> toggleFxtxt;
    /// The switches' pictures (optional): lit while on, dimmed while off.
    engine::Ref<engine::Image> musicSwitchLook;
    engine::Ref<engine::Image> fxSwitchLook;

    void onStart() override;
    void SfxToggle();
    void MusicToggle();

    /// The tint of a switch's picture while on and while off.
    static constexpr engine::Color kLit{1, 1, 1, 1};
    static constexpr engine::Color kUnlit{0.45f, 0.45f, 0.5f, 0.75f};

private:
    void showFx(bool on);
    void showMusic(bool on);
};

} // namespace quorbel
