#include "engine/ui/ui_controls.hpp"

namespace engine {

void Button::onPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    for (const Binding& b : onClickBindings)
        b.call();
    onClick.raise();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    for (const ValueBinding& b : onValueChangedBindings)
        b.call(on ? 1 : 0);
    onValueChanged.raise(on);
}

} // namespace engine
