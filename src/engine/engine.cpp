#include "engine/engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/assets.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {

constexpr double kMaxFrameTime = 1.0 / 3.0;

// The scale game time runs at this frame: none while an overlay holds time.
double gameTimeScale(const Time& time) {
    return time.heldByOverlay ? 0 : time.timeScale;
}

} // namespace

Engine::Engine(EngineOptions options, std::shared_ptr<const Registry> registry)
    : options_(std::move(options)), registry_(std::move(registry)),
      assets_(std::make_unique<Assets>(options_.assetsDir, *registry_)),
      world_(World::Services{log_, delayed_, routines_, registry_.get(), this}),
      builder_(world_, *assets_, *registry_) {
    if (!options_.platform.complete())
        throw std::invalid_argument("Engine: the back end's services are not all set");
    log_.setEditor(options_.editor);
    log_.setEcho(options_.echoLog);
    log_.setRecording(options_.recordLog);
    random_.setSeed(options_.seed.value_or(Random::seedFromClock()));
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
        log_.error("Cannot create the data folder " + options_.dataDir.string() + ": " +
                   ec.message());
    prefs_ = std::make_unique<Preferences>(options_.dataDir / "preferences.json", log_);
    prefs_->load();
    prefs_->onSaved = [this](const std::filesystem::path& file) { noteFileSaved(file); };
    prefs_->maySave = [this] { return saveGate_.allows(); };
}

Engine::~Engine() {
    world_.clear();
    static_cast<void>(prefs_->flush()); // a failure was logged by the store
}

SceneObject& Engine::instantiate(const Template& tmpl, SceneObject* parent,
                                 bool worldPositionStays) {
    std::unique_ptr<SceneObject> root = builder_.buildTemplate(tmpl);
    const Vec3 templatePosition = root->localPosition(); // before a parent's rect moves it
    SceneObject& ref = world_.insert(std::move(root), parent);
    if (worldPositionStays) ref.setPosition(templatePosition);
    world_.bringToLife(ref);
    return ref;
}

SceneObject& Engine::instantiate(const Template& tmpl, Vec3 worldPosition, SceneObject* parent) {
    // onCreate and onEnable run inside this call, so they see the template's position; the
    // requested one applies from the next line on.
    SceneObject& object = instantiate(tmpl, parent, false);
    object.setPosition(worldPosition);
    return object;
}

// --- Scenes --------------------------------------------------------------------------------

bool Engine::loadSceneNow(std::string_view name) {
    try {
        if (assets_->buildIndexOf(name) < 0) {
            log_.error("Scene '" + std::string(name) + "' is not in the build list");
            return false;
        }
    } catch (const LoadError& e) {
        log_.error(e.what());
        return false;
    }
    return switchTo(std::string(name));
}

void Engine::loadScene(std::string_view name) {
    // Only noted here and carried out at the end of the frame; a later request in the same frame
    // replaces this one.
    pendingLoad_ = PendingLoad{std::string(name), -1};
}

void Engine::loadScene(int buildIndex) {
    pendingLoad_ = PendingLoad{{}, buildIndex};
}

void Engine::performLoad(const PendingLoad& load) {
    if (load.index >= 0 || load.name.empty()) {
        try {
            const auto& list = assets_->buildList();
            if (load.index < 0 || static_cast<std::size_t>(load.index) >= list.size()) {
                log_.error("Scene with build index " + std::to_string(load.index) +
                           " is not in the build list");
                return;
            }
            switchTo(list[static_cast<std::size_t>(load.index)]);
        } catch (const LoadError& e) {
            log_.error(e.what());
        }
        return;
    }
    loadSceneNow(load.name);
}

bool Engine::switchTo(const std::string& name) {
    // Build the new scene completely before touching the old one, so a broken file
    // leaves the player where they were.
    std::vector<std::unique_ptr<SceneObject>> staged;
    try {
        const std::shared_ptr<const SceneDesc> desc = assets_->scene(name);
        staged = builder_.buildScene(*desc);
        builder_.checkLoadedTemplates();
    } catch (const LoadError& e) {
        log_.error(e.what());
        return false;
    }

    static_cast<void>(prefs_->flush()); // a scene load is a save point
    world_.clearScene();

    activeName_ = name;
    activeIndex_ = assets_->buildIndexOf(name);
    if (onSceneLoaded) onSceneLoaded(activeName_, activeIndex_);
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : staged)
        roots.emplace_back(world_.insert(std::move(root), nullptr));
    for (const auto& ref : roots)
        if (SceneObject* r = ref.get()) world_.bringToLife(*r);
    world_.flushDestroyed();
    return true;
}

// --- The frame ----------------------------------------------------------------------------

void Engine::addFrameHook(FrameSlot slot, std::string name, std::function<void()> hook) {
    auto& hooks = hooks_[static_cast<std::size_t>(slot.step)];
    const auto [at, added] = hooks.try_emplace(slot.place, FrameHook{name, std::move(hook)});
    if (!added)
        throw std::logic_error("frame hook '" + name + "': place " + std::to_string(slot.place) +
                               " of the " + std::string(frameStepName(slot.step)) +
                               " step is taken by '" + at->second.name + "'");
}

void Engine::frame(double realDeltaSeconds) {
    realDelta_ = realDeltaSeconds;
    for (std::size_t i = 0; i < frameStepCount; ++i) {
        const auto step = static_cast<FrameStep>(i);
        if (step == FrameStep::Contacts && !(gameTimeScale(time_) > 0)) continue;
        runStep(step);
    }
}

void Engine::runStep(FrameStep step) {
    if (onFrameStep) onFrameStep(step, {});
    stepWork(step);
    // A hook may make a system that adds a hook to this step: one placed after the
    // running hook runs this frame (a map keeps its iterators).
    const auto& hooks = hooks_[static_cast<std::size_t>(step)];
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (onFrameStep) onFrameStep(step, it->second.name);
        it->second.run();
    }
}

void Engine::stepWork(FrameStep step) {
    switch (step) {
    case FrameStep::Time: {
        const double real = std::clamp(realDelta_, 0.0, kMaxFrameTime);
        time_.unscaledDeltaTime = real;
        time_.deltaTime = real * gameTimeScale(time_);
        time_.time += time_.deltaTime;
        time_.realtime += real;
        ++time_.frameCount;
        break;
    }
    case FrameStep::Keys:
        input_.beginFrame();
        break;
    case FrameStep::Starts:
        world_.runStarts();
        break;
    case FrameStep::Updates:
        world_.runUpdates();
        break;
    case FrameStep::DelayedCalls:
        delayed_.runDue(time_.time, log_);
        break;
    case FrameStep::Routines:
        routines_.resumeTimed(time_.time, log_);
        break;
    case FrameStep::EndOfFrame:
        routines_.resumeEndOfFrame(time_.time, log_);
        break;
    case FrameStep::Notices:
        log_.playerNotices().update(time_.realtime);
        break;
    case FrameStep::Destroys:
        world_.flushDestroyed();
        break;
    case FrameStep::SceneLoad:
        if (pendingLoad_) {
            const PendingLoad load = *pendingLoad_;
            pendingLoad_.reset();
            performLoad(load);
        }
        break;
    case FrameStep::Preferences:
        prefs_->tick(time_.realtime);
        break;
    case FrameStep::Contacts:
    case FrameStep::ServiceAnswers:
    case FrameStep::Pointer:
    case FrameStep::Tweens:
    case FrameStep::DrawList:
    case FrameStep::Services:
        break; // the systems' hooks only
    }
}

} // namespace engine

namespace engine {

std::optional<double> Engine::secondsUntilWork() const {
    if (world_.hasPendingWork() || pendingLoad_) return 0.0;
    std::optional<double> soonest;
    const auto consider = [&soonest](std::optional<double> seconds) {
        if (seconds && (!soonest || *seconds < *soonest)) soonest = std::max(0.0, *seconds);
    };
    // Game time stands still while the scale is 0: what waits on it waits for input.
    const double scale = time_.heldByOverlay ? 0 : time_.timeScale;
    const auto inReal = [&](std::optional<double> gameTime) -> std::optional<double> {
        if (!gameTime || scale <= 0) return std::nullopt;
        return (*gameTime - time_.time) / scale;
    };
    consider(inReal(delayed_.nextDue()));
    if (const auto routine = routines_.nextDue(time_.time)) {
        if (*routine <= time_.time) return 0.0; // waiting for a frame, whatever the scale
        consider(inReal(routine));
    }
    if (const auto notice = log_.playerNotices().nextChange(time_.realtime))
        consider(*notice - time_.realtime);
    for (const auto& [type, system] : systems_)
        consider(system->secondsUntilWork());
    return soonest;
}

} // namespace engine
