#pragma once
// The base of every game component.
//
// The engine calls the hooks at fixed moments (see engine.hpp for the whole order):
//   onCreate   once, when the object is first active in the hierarchy (scene load,
//              instantiate, or its first activation);
//   onEnable   every time the object becomes active in the hierarchy;
//   onStart    once, before the first onUpdate;
//   onUpdate   every frame while active;
//   onDisable  every time the object stops being active in the hierarchy, and before
//              destruction;
//   onDestroy  once, when the object or component is destroyed (only if onCreate ran).
// Pointer and contact handlers are added by the UI and contact systems.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_changes.hpp"

namespace engine {

class Engine;
class SceneObject;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// The scene object this component is attached to.
    [[nodiscard]] SceneObject& gameObject() const { return *owner_; }
    [[nodiscard]] Engine& engine() const;

    /// True between onEnable and onDisable.
    [[nodiscard]] bool isActiveAndEnabled() const { return enabled_; }
    [[nodiscard]] bool hasStarted() const { return started_; }
    /// True once Engine::destroy was called for it (it goes at the end of the frame).
    [[nodiscard]] bool isDestroyQueued() const { return destroyQueued_; }

    /// The registered description of this component's type, or nullptr for a type
    /// that was never registered (only tests use those).
    [[nodiscard]] const TypeInfo* typeInfo() const { return type_; }
    [[nodiscard]] std::string typeName() const;
    /// A small number for the component's concrete type, the same for every component of
    /// that type in this process (1, 2, ...), found once per component: what componentAs
    /// looks its answers up by.
    [[nodiscard]] std::uint32_t castIndex() const {
        if (castIndex_ == 0) castIndex_ = castIndexOf(typeid(*this));
        return castIndex_;
    }

    // Delayed calls of a registered operation by name, counted in game time. They
    // survive hiding the object and are cancelled when the component is destroyed.
    void invoke(std::string_view operation, double seconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    [[nodiscard]] bool isInvoking(std::string_view operation) const;

    /// Starts a timed routine owned by this component; it runs at once up to its
    /// first wait. Returns an id for stopRoutine, 0 if the routine already finished.
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    // For the setters of fields that the draw list or the contact step reads: they write
    // through these, which note a change of the owner's world when the value differs (a
    // component not attached yet notes nothing; attaching it does).
    template <class T, class U> void setDrawn(T& field, U&& value) {
        if (assignIfChanged(field, std::forward<U>(value))) noteDrawn();
    }
    template <class T, class U> void setPlaced(T& field, U&& value) {
        if (assignIfChanged(field, std::forward<U>(value))) notePlaced();
    }
    void noteDrawn() const;
    void notePlaced() const;

private:
    friend class SceneBuilder;
    friend class SceneObject;
    friend class World;

    static std::uint32_t castIndexOf(const std::type_info& type);

    SceneObject* owner_ = nullptr; // the owner outlives its components
    const TypeInfo* type_ = nullptr;
    mutable std::uint32_t castIndex_ = 0;
    bool created_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

} // namespace engine
