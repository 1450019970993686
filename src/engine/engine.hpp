#pragma once
// The engine: services, the world of objects, scene loading and the frame.
//
// One frame runs the steps of FrameStep (frame_steps.hpp) in their declared order; each
// step does the engine's own work, then the hooks systems placed in it, by place:
//   time            frame time = real elapsed (at most 1/3 s) x time scale (0 while an
//                   overlay holds time);
//   contacts        the contact system (only while game time runs);
//   keys            this frame's keys become current;
//   service answers the ad clock: finished ad loads, the ad layer ready;
//   pointer         pointer dispatch (handlers see this frame's keys);
//   starts          pending starts;
//   updates         every onUpdate, in scene order;
//   delayed calls   delayed calls that are due;
//   routines        routines waiting for seconds (after the delayed calls);
//   tweens          tweens advance (before the draw list, which shows where they are);
//   notices         the player's notice whose time is up gives way to the next;
//   draw list       the draw list is built;
//   services        due reminders fire and the reminder presenter advances; saves that
//                   failed are tried again (the engine's systems, then the game's);
//   end of frame    routines waiting for the end of the frame;
//   destroys        deferred destructions (after the end-of-frame routines);
//   scene load      the pending scene load;
//   preferences     the preferences store writes what changed.
//
// After frame() returns, the back end shows the frame: the window paints the draw list
// (items()) when it changed, draws its overlays (a reminder banner, a shown ad, the
// player's notice) over it, presents, lets the mixer start and stop sounds, then waits for
// the next frame's time; the headless runner does nothing and steps a fixed 1/60 s. Input
// the back end gets between frames is queued (InputFeed) and dispatched in the next frame's
// keys and pointer steps.
//
// Choices the engine makes where a game could expect either:
// - Scene order is depth-first pre-order; objects kept across loads come before the
//   objects of the active scene.
// - Starts run for every component enabled before the starts step begins, including those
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
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/frame_steps.hpp"
#include "engine/platform_services.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/save_gate.hpp"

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

class Engine;

/// An engine-wide system of a later layer (UI events, contacts, audio, tweens, drawing).
/// Made on first use through Engine::system<T>(), which passes the engine to its
/// constructor; it registers its frame hooks there (at its place in frame_steps.hpp) and
/// lives as long as the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Real seconds from now until the system has work for a frame: 0 when it works every
    /// frame (a tween running), nullopt when only input can give it some.
    [[nodiscard]] virtual std::optional<double> secondsUntilWork() const { return std::nullopt; }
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
    /// Asked by every store before it writes the data folder (see save_gate.hpp).
    [[nodiscard]] SaveGate& saveGate() { return saveGate_; }
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Assets& assets() { return *assets_; }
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

    // --- Objects (the world's; see world.hpp) -------------------------------------
    [[nodiscard]] World& world() { return world_; }
    [[nodiscard]] const World& world() const { return world_; }
    /// A new, live, active object under `parent` (or a root of the active scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr) {
        return world_.createObject(std::move(name), parent);
    }
    /// Clones a template under `parent`; with worldPositionStays the template's
    /// position is taken as a world position, otherwise as local to the parent.
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);
    /// Clones a template at a world position.
    SceneObject& instantiate(const Template& tmpl, Vec3 worldPosition, SceneObject* parent);
    /// Destroys at the end of the frame: deactivation, destruction, children too.
    void destroy(SceneObject& object) { world_.destroy(object); }
    void destroy(Component& component) { world_.destroy(component); }
    /// Keeps a root object (and its children) alive across scene loads.
    void keepAcrossLoads(SceneObject& object) { world_.keepAcrossLoads(object); }
    /// The first root, active or not, matching a path "Root/Child"; searches the active
    /// scene, then kept objects.
    [[nodiscard]] SceneObject* find(std::string_view path) const { return world_.find(path); }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& sceneRoots() const {
        return world_.sceneRoots();
    }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& keptRoots() const {
        return world_.keptRoots();
    }
    /// Every object in scene order (see above).
    void forEachObject(const std::function<void(SceneObject&)>& visit) const {
        world_.forEachObject(visit);
    }

    // --- The frame ----------------------------------------------------------------
    void frame(double realDeltaSeconds);
    /// Systems hook into their place in the frame here; `name` is what onFrameStep reports.
    /// Throws std::logic_error when the place is taken.
    void addFrameHook(FrameSlot slot, std::string name, std::function<void()> hook);
    /// Told as each step of a frame begins (hook empty) and before each hook runs.
    std::function<void(FrameStep step, std::string_view hook)> onFrameStep;
    /// Real seconds from now until a frame has something to do without new input: 0 when
    /// the next one has (starts pending, a scene to load, routines waiting for a frame, a
    /// system at work), else the earliest delayed call, timed routine, notice to retire or
    /// system's work; nullopt when nothing is due at all. A window sleeps that long when
    /// its last frames changed nothing drawn.
    [[nodiscard]] std::optional<double> secondsUntilWork() const;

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
    /// Raised by the back end when the game leaves the screen (a phone app sent to the
    /// background, a minimised window): what is kept in memory should be saved now.
    Event<> wentToBackground;

    [[nodiscard]] DelayedCalls& delayedCalls() { return delayed_; }
    [[nodiscard]] Routines& routines() { return routines_; }

private:
    struct PendingLoad {
        std::string name;
        int index = -1;
    };
    struct FrameHook {
        std::string name;
        std::function<void()> run;
    };

    void runStep(FrameStep step);
    void stepWork(FrameStep step);
    void performLoad(const PendingLoad& load);
    bool switchTo(const std::string& name);

    EngineOptions options_;
    std::shared_ptr<const Registry> registry_;
    Log log_;
    SaveGate saveGate_{log_};
    Random random_;
    Time time_;
    Input input_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Preferences> prefs_;
    DelayedCalls delayed_;
    Routines routines_;
    World world_;
    SceneBuilder builder_;

    std::string activeName_;
    int activeIndex_ = -1;
    std::optional<PendingLoad> pendingLoad_;
    bool quitRequested_ = false;
    double realDelta_ = 0; ///< the real time the running frame was given
    std::array<std::map<int, FrameHook>, frameStepCount> hooks_;
    // Declared last: systems go first, while the world and the services still exist.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
};

} // namespace engine
