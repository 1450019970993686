#include "engine/ui/ui_controls.hpp"

namespace engine {

void Button::onPointerClick(const PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    for (const Binding& b : onClickBindings)
        b.call();
    onClick.raise();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showState();
    for (const ValueBinding& b : onValueChangedBindings)
        b.call(on ? 1 : 0);
    onValueChanged.raise(on);
}

void Toggle::showState() {
    if (SceneObject* on = graphic.get()) on->setActive(isOn_);
    if (SceneObject* off = offGraphic.get()) off->setActive(!isOn_);
}

} // namespace engine
