#pragma once
// Controls that turn clicks into calls: buttons and toggles. Both take the clicks that
// reach their object (from its own graphic or from graphics below it).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/scene/binding.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Registry;

/// Calls its scene-file bindings, then the code listeners of onClick, on each click
/// while it is interactable.
class Button final : public Component, public PointerHandlers {
public:
    Button() : PointerHandlers(PointerEvent::Click) {}

    /// A button that cannot be pressed is drawn dimmed: the setter tells the draw list.
    [[nodiscard]] bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { setDrawn(interactable_, interactable); }

    std::vector<Binding> onClickBindings;
    Event<> onClick;

    void onPointerClick(const PointerEventData&) override;

private:
    bool interactable_ = true;
};

/// An on/off switch that a click flips. Listeners hear of changes only: setting the
/// value it already has calls nobody. Bindings may take the new value as 0 or 1.
/// `graphic` is shown while it is on and `offGraphic` while it is off (either may be
/// none), so the switch shows its state.
class Toggle final : public Component, public PointerHandlers {
public:
    Toggle() : PointerHandlers(PointerEvent::Click) {}

    [[nodiscard]] bool isOn() const { return isOn_; }
    void setIsOn(bool on);

    std::vector<ValueBinding> onValueChangedBindings;
    Event<bool> onValueChanged;
    Ref<SceneObject> graphic;
    Ref<SceneObject> offGraphic;

    void onStart() override { showState(); }

    void onPointerClick(const PointerEventData&) override { setIsOn(!isOn_); }

private:
    friend void registerUiTypes(Registry&);
    void showState();
    bool isOn_ = false;
};

} // namespace engine
