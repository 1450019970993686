#pragma once
// The world: the scene objects of a running game and their lifecycle. It owns the roots
// of the active scene and those kept across loads, enables and disables components as
// objects are shown and hidden, runs the starts and updates of a frame and destroys at
// the end of it what was asked to go. Scene order, the hook order and what happens when
// are described in engine.hpp; the engine runs the world's steps in its frame.
//
// A world works without an engine (its tests make one alone); components that ask for
// their engine need the world of an engine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene_changes.hpp"
#include "engine/fwd.hpp"

namespace engine {

class World {
public:
    /// What the world uses of the engine's services. `registry` names the types of
    /// components added in code; `engine` and `registry` may be null for a world of its own.
    struct Services {
        Log& log;
        DelayedCalls& delayed;
        Routines& routines;
        const Registry* registry = nullptr;
        Engine* engine = nullptr;
    };

    explicit World(Services services);
    /// Tears everything down (see clear()).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The engine of this world; throws std::logic_error for a world of its own.
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] const Registry* registry() const { return services_.registry; }
    [[nodiscard]] bool hasEngine() const { return services_.engine != nullptr; }
    /// What changed of the drawn and placed state of the objects (scene_changes.hpp).
    [[nodiscard]] SceneChanges& changes() { return changes_; }
    [[nodiscard]] const SceneChanges& changes() const { return changes_; }

    // --- Objects ------------------------------------------------------------------
    /// A new, live, active object under `parent` (or a root of the active scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// An object that is not part of the world yet (the scene builder's).
    [[nodiscard]] std::unique_ptr<SceneObject> makeDetached(std::string name);
    /// Puts a built tree that is not live yet under `parent`, or among the roots (of the
    /// kept objects when it was built to be kept, else of the scene), and settles who is
    /// active in it. Its hooks run at bringToLife.
    SceneObject& insert(std::unique_ptr<SceneObject> root, SceneObject* parent);
    /// onCreate and onEnable, in scene order, for each object of the tree not live yet.
    void bringToLife(SceneObject& root);
    /// Destroys at the end of the frame: deactivation, destruction, children too.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// Keeps a root object (and its children) alive across scene loads.
    void keepAcrossLoads(SceneObject& object);
    /// The first root, active or not, matching a path "Root/Child"; searches the active
    /// scene, then kept objects.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    /// Whether starts or destructions wait for the next frame.
    [[nodiscard]] bool hasPendingWork() const {
        return !startQueue_.empty() || !destroyObjects_.empty() || !destroyComponents_.empty();
    }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& sceneRoots() const {
        return sceneRoots_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& keptRoots() const {
        return keptRoots_;
    }
    /// Every object in scene order.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

    // --- The world's steps of the frame -------------------------------------------
    void runStarts();
    void runUpdates();
    /// The deferred destructions, including those the destroyed ask for meanwhile.
    void flushDestroyed();
    /// Tears the active scene down (kept objects stay).
    void clearScene();
    /// Tears everything down, kept objects too.
    void clear();

    /// Runs a component hook, turning an exception into one error-log line.
    void callHook(Component& component, void (Component::*hook)(), const char* hookName);

private:
    friend class SceneObject;

    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void destroyComponentsOf(SceneObject& object);
    void teardown(std::vector<std::unique_ptr<SceneObject>>& roots);
    std::vector<std::unique_ptr<SceneObject>>& rootListOf(const SceneObject& object);
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    Services services_;
    SceneChanges changes_;
    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<Ref<Component>> startQueue_, startScratch_;
    std::vector<Ref<Component>> updateList_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

/// The first of `roots` not queued for destruction matching a path "Root/Child".
[[nodiscard]] SceneObject* findAmong(const std::vector<std::unique_ptr<SceneObject>>& roots,
                                     std::string_view path);

} // namespace engine
