#pragma once
// The engine: services, the scene graph, scene loading and the frame.
//
// One frame, in this order:
//   1. time: frame time = real elapsed (at most 1/3 s) x time scale (0 while an overlay
//      holds time);
//   2. 2D contacts (FramePhase::Contacts), while the time scale is above 0;
//   3. input: this frame's keys become current, then pointer dispatch (FramePhase::Pointer);
//   4. pending starts, then every onUpdate, in scene order;
//   5. delayed calls that are due, then routines waiting for seconds;
//   6. tweens (FramePhase::Tweens);
//   7. the draw list is built and presented (FramePhase::Draw);
//   8. routines waiting for the end of the frame;
//   9. deferred destructions, then a pending scene load; the preferences store writes
//      what changed.
//
// Choices the engine makes where a game could expect either:
// - Scene order is depth-first pre-order; objects kept across loads come before the
//   objects of the active scene.
// - Starts run for every component enabled before step 4 begins, including those
//   enabled by other starts; components made during updates start next frame.
// - A component made during a frame gets onCreate/onEnable at once (instantiate,
//   addComponent), but no onUpdate before its start.
// - Deactivating or destroying calls onDisable parents before children; destruction
//   then calls onDestroy parents before children. An object destroyed this frame keeps
//   being updated until the end of the frame.
// - After a scene load, destructions requested by the new scene's onCreate/onEnable
//   (a duplicate of a kept object removing itself) happen before its first frame.
// - When several loads are requested in one frame, the last one wins.
// - A scene that fails to load leaves the current one in place and logs an error.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/platform_services.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/registry.hpp"
#include "engine/storage/prefs.hpp"

namespace engine {

struct EngineOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    /// Development mode: the "runs inside the editor" query answers true.
    bool editor = false;
    std::optional<std::uint64_t> seed; ///< from the clock when absent
    bool echoLog = false;              ///< print log lines to standard error
    bool recordLog = false;            ///< keep every log line (tests, traces)
    /// What the back end provides; every maker must be set (the headless back end's
    /// headlessServices() sets them all).
    PlatformServices platform;
};

enum class FramePhase { Contacts, Pointer, Tweens, Draw };

class Engine;

/// An engine-wide system of a later layer (UI events, contacts, audio, tweens, drawing).
/// Made on first use through Engine::system<T>(), which passes the engine to its
/// constructor; it registers its frame hooks there and lives as long as the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
};

class Engine {
public:
    Engine(EngineOptions options, std::shared_ptr<const Registry> registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Services -----------------------------------------------------------------
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Preferences& prefs() { return *prefs_; }
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Assets& assets() { return assets_; }
    [[nodiscard]] const Registry& registry() const { return *registry_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return options_.dataDir; }
    [[nodiscard]] bool isEditor() const { return log_.isEditor(); }
    [[nodiscard]] const PlatformServices& platform() const { return options_.platform; }

    // --- Scenes -------------------------------------------------------------------
    /// Loads a scene at once (outside a frame, e.g. at start-up). False on failure,
    /// with the reason in the error log.
    bool loadSceneNow(std::string_view name);
    /// Loads a scene by name or build index at the end of the current frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    [[nodiscard]] int activeSceneBuildIndex() const { return activeIndex_; }
    [[nodiscard]] const std::string& activeSceneName() const { return activeName_; }
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // --- Objects ------------------------------------------------------------------
    /// A new, live, active object under `parent` (or a root of the active scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Clones a template under `parent`; with worldPositionStays the template's
    /// position is taken as a world position, otherwise as local to the parent.
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);
    /// Clones a template at a world position.
    SceneObject& instantiate(const Template& tmpl, Vec3 worldPosition, SceneObject* parent);
    /// Destroys at the end of the frame: deactivation, destruction, children too.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// Keeps a root object (and its children) alive across scene loads.
    void keepAcrossLoads(SceneObject& object);
    /// The first root, active or not, matching a path "Root/Child"; searches the active
    /// scene, then kept objects.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& sceneRoots() const {
        return sceneRoots_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& keptRoots() const {
        return keptRoots_;
    }
    /// Every object in scene order (see above).
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

    // --- The frame ----------------------------------------------------------------
    void frame(double realDeltaSeconds);
    /// Systems of later layers (contacts, pointer events, tweens, drawing) hook into
    /// their place in the frame here.
    void addFrameHook(FramePhase phase, std::function<void()> hook);

    /// The engine's one instance of a system, made on first use.
    template <class T> T& system() {
        static_assert(std::is_base_of_v<EngineSystem, T>);
        for (auto& [type, instance] : systems_)
            if (type == typeid(T)) return static_cast<T&>(*instance);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.emplace_back(typeid(T), std::move(made));
        return ref;
    }
    /// The instance if it was made, else nullptr.
    template <class T> T* findSystem() {
        for (auto& [type, instance] : systems_)
            if (type == typeid(T)) return static_cast<T*>(instance.get());
        return nullptr;
    }

    /// Watchers of what the engine does, for traces: a scene was loaded; a file was saved
    /// (the preferences, or a file the game saves through noteFileSaved).
    std::function<void(const std::string& scene, int buildIndex)> onSceneLoaded;
    std::function<void(const std::filesystem::path& file)> onFileSaved;
    void noteFileSaved(const std::filesystem::path& file) {
        if (onFileSaved) onFileSaved(file);
    }

    [[nodiscard]] DelayedCalls& delayedCalls() { return delayed_; }
    [[nodiscard]] Routines& routines() { return routines_; }

    /// Runs a component hook, turning an exception into one error-log line.
    void callHook(Component& component, void (Component::*hook)(), const char* hookName);

private:
    friend class SceneObject;
    friend class Component;

    struct PendingLoad {
        std::string name;
        int index = -1;
    };

    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void bringToLife(SceneObject& root);
    void runStarts();
    void runUpdates();
    void flushDestroyed();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void destroyComponentsOf(SceneObject& object);
    void performLoad(const PendingLoad& load);
    bool switchTo(const std::string& name);
    void teardown(std::vector<std::unique_ptr<SceneObject>>& roots);
    std::vector<std::unique_ptr<SceneObject>>& rootListOf(const SceneObject& object);
    std::unique_ptr<SceneObject> detach(SceneObject& object);
    std::unique_ptr<SceneObject>
    build(const ObjectDesc& desc, const std::string& file, const std::string& pathPrefix,
          std::vector<std::pair<Component*, const ComponentDesc*>>& made,
          std::vector<SceneObject*>& objects);
    void applyFields(const std::vector<std::pair<Component*, const ComponentDesc*>>& made,
                     const std::string& file, FieldContext& ctx);
    /// The objects of a template with their fields set, not yet part of the world.
    std::unique_ptr<SceneObject> buildTemplate(const Template& tmpl);
    /// Builds each loaded template not built before once and throws it away: a LoadError
    /// for a broken one.
    void checkLoadedTemplates();

    EngineOptions options_;
    std::shared_ptr<const Registry> registry_;
    Log log_;
    Random random_;
    Time time_;
    Input input_;
    Assets assets_;
    std::unique_ptr<Preferences> prefs_;
    DelayedCalls delayed_;
    Routines routines_;

    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::optional<PendingLoad> pendingLoad_;
    bool quitRequested_ = false;

    std::vector<Ref<Component>> startQueue_, startScratch_;
    std::vector<Ref<Component>> updateList_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::function<void()>> hooks_[4];
    std::set<const Template*> checkedTemplates_;
    // Declared last: systems go first, while the world and the services still exist.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
};

} // namespace engine
