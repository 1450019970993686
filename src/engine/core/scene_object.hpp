#pragma once
// Scene objects: a name, an active flag, a place in the hierarchy, a transform and the
// components attached to it. A scene owns its root objects; an object owns its
// children and its components. Objects are made through Engine::createObject,
// Engine::instantiate or a scene load, and destroyed through Engine::destroy; the world
// (world.hpp) owns them.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_cast.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Engine;
class UiRect;
class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] World& world() const { return *world_; }

    // --- Active flags -------------------------------------------------------------
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object: components whose active-in-hierarchy changes get
    /// onEnable or onDisable, parents before children.
    void setActive(bool active);

    // --- Hierarchy ----------------------------------------------------------------
    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] std::span<const std::unique_ptr<SceneObject>> children() const {
        return children_;
    }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] SceneObject& child(std::size_t i) const { return *children_[i]; }
    /// The position among its siblings (or among the scene's roots).
    [[nodiscard]] std::size_t siblingIndex() const;
    /// Moves the object under another parent (nullptr: a root of its scene). With
    /// worldPositionStays the world position is kept, otherwise the local one.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    /// A descendant by a path of names separated by '/', e.g. "Board/Square".
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    /// "Root/Child/Grandchild".
    [[nodiscard]] std::string path() const;
    [[nodiscard]] bool isDescendantOf(const SceneObject& other) const;

    // --- Transform ----------------------------------------------------------------
    /// On an object with a UI rect, x and y are derived from the rect's anchored
    /// position and the parent's rect, and setting them moves the anchored position so
    /// that the object lands there; z is kept as given either way. Every setter of the
    /// transform notes a change in the world's SceneChanges when the value differs.
    [[nodiscard]] Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// Degrees about x, y and z.
    [[nodiscard]] Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees);

    /// The world position and scale are kept from the last read until the object, a parent
    /// or a rect they depend on changes (forgetPlacement).
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] Vec3 lossyScale() const;
    /// Maps a point from this object's local space to world space and back.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    // --- UI rect ------------------------------------------------------------------
    /// The object's UI rectangle, or nullptr for an object placed by its transform only.
    [[nodiscard]] UiRect* rect() const { return rect_.get(); }
    /// Gives the object a UI rect with default values, keeping the object where it is
    /// (or returns the rect it has).
    UiRect& addRect();

    /// Drops the kept placement (local and world position, scale, rect sizes) of this object
    /// and of everything below it, whose placement depends on it. Every change of a
    /// transform, a rect or a parent calls it.
    void forgetPlacement();

    // --- Components ---------------------------------------------------------------
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (const auto& c : components_)
                if (auto* t = componentAs<T>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        for (const auto& child : children_)
            child->getComponentsInChildren(out, includeInactive);
    }
    [[nodiscard]] std::span<const std::unique_ptr<Component>> components() const {
        return components_;
    }

    /// Attaches a new component. On a live, active object it is created and enabled
    /// at once.
    template <class T, class... A> T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    /// True once the object took part in the lifecycle (its scene finished loading or
    /// it was instantiated); before that, activation changes call no hooks.
    [[nodiscard]] bool isLive() const { return live_; }
    [[nodiscard]] bool isDestroyQueued() const { return destroyQueued_; }
    [[nodiscard]] bool keptAcrossLoads() const { return keptAcrossLoads_; }

private:
    friend class World;
    friend class SceneBuilder;
    friend class UiRect;

    void refreshActive(bool parentActive);
    void notePlaced() const;
    void setParentUnchecked(SceneObject* parent);
    [[nodiscard]] const Mat3& rotation() const;
    /// Notes that this object keeps some of its placement, on it and on its parents, so
    /// that forgetPlacement on any of them reaches it.
    void notePlacementKept() const;

    World* world_; // the world outlives its objects
    std::string name_;
    SceneObject* parent_ = nullptr; // a parent outlives its children
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<UiRect> rect_;
    Vec3 localPosition_{}; // x and y unused while there is a rect
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
    // The placement, kept between reads (see forgetPlacement).
    mutable Vec3 local_{};
    mutable Vec3 worldPosition_{};
    mutable Vec3 worldScale_{};
    mutable Mat3 rotation_{};
    mutable bool localKept_ = false;
    mutable bool worldKept_ = false;
    mutable bool scaleKept_ = false;
    mutable bool rotationKept_ = false;
    /// Whether this object or one below it keeps some placement; false: none does.
    mutable bool subtreeKeeps_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyQueued_ = false;
    bool keptAcrossLoads_ = false;
};

/// Shows or hides the object a scene file named, when it is still there.
inline void setActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

} // namespace engine
