#include "engine/engine.hpp"

#include <stdexcept>

#include <algorithm>
#include <exception>

#include "engine/scene/field_codec.hpp"

namespace engine {

namespace {

constexpr double kMaxFrameTime = 1.0 / 3.0;

// Resolves references while a scene or a template is being built.
class BuildContext final : public FieldContext {
public:
    using Finder = std::function<SceneObject*(std::string_view)>;
    BuildContext(Engine& engine, Finder finder) : engine_(engine), finder_(std::move(finder)) {}

    SceneObject* findObject(std::string_view path) override { return finder_(path); }
    DataAsset& loadAsset(std::string_view path, const TypeInfo& expected) override {
        return engine_.assets().asset(path, expected);
    }
    std::shared_ptr<const Template> loadTemplate(std::string_view path) override {
        return engine_.assets().templateAt(path);
    }
    const Registry& registry() const override { return engine_.registry(); }

private:
    Engine& engine_;
    Finder finder_;
};

SceneObject* findAmong(const std::vector<std::unique_ptr<SceneObject>>& roots,
                       std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != first || root->isDestroyQueued()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

template <class Visit> void preOrder(SceneObject& object, Visit&& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        preOrder(object.child(i), visit);
}

} // namespace

Engine::Engine(EngineOptions options, std::shared_ptr<const Registry> registry)
    : options_(std::move(options)), registry_(std::move(registry)),
      assets_(options_.assetsDir, *registry_) {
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
}

Engine::~Engine() {
    // Hooks may make new objects while the world is torn down; a few rounds end it.
    for (int round = 0; round < 4 && !(sceneRoots_.empty() && keptRoots_.empty()); ++round) {
        auto scene = std::move(sceneRoots_);
        sceneRoots_.clear();
        teardown(scene);
        auto kept = std::move(keptRoots_);
        keptRoots_.clear();
        teardown(kept);
    }
    sceneRoots_.clear();
    keptRoots_.clear();
    static_cast<void>(prefs_->flush()); // a failure was logged by the store
}

// --- Hooks -----------------------------------------------------------------------------

void Engine::callHook(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        log_.error(std::string(hookName) + " of " + component.typeName() + " on '" +
                   component.gameObject().path() + "' failed: " + e.what());
    }
}

void Engine::enableComponent(Component& c) {
    if (c.enabled_ || c.destroyQueued_) return;
    if (!c.created_) {
        c.created_ = true;
        callHook(c, &Component::onCreate, "onCreate");
        if (!c.owner_->activeInHierarchy() || c.enabled_) return; // changed by its own onCreate
    }
    c.enabled_ = true;
    callHook(c, &Component::onEnable, "onEnable");
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void Engine::disableComponent(Component& c) {
    if (!c.enabled_) return;
    c.enabled_ = false;
    routines_.stopAll(c);
    callHook(c, &Component::onDisable, "onDisable");
}

// --- Objects -----------------------------------------------------------------------------

std::vector<std::unique_ptr<SceneObject>>& Engine::rootListOf(const SceneObject& object) {
    return object.keptAcrossLoads_ ? keptRoots_ : sceneRoots_;
}

std::unique_ptr<SceneObject> Engine::detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : rootListOf(object);
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    return owned;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ref.live_ = true;
    (parent ? parent->children_ : sceneRoots_).push_back(std::move(object));
    return ref;
}

std::unique_ptr<SceneObject>
Engine::build(const ObjectDesc& desc, const std::string& file, const std::string& pathPrefix,
              std::vector<std::pair<Component*, const ComponentDesc*>>& made,
              std::vector<SceneObject*>& objects) {
    auto object = std::make_unique<SceneObject>(*this, desc.name);
    object->activeSelf_ = desc.active;
    object->localPosition_ = desc.position;
    object->localScale_ = desc.scale;
    object->localEuler_ = desc.rotation;
    object->keptAcrossLoads_ = desc.keepAcrossLoads;
    objects.push_back(object.get());
    const std::string path = pathPrefix.empty() ? desc.name : pathPrefix + "/" + desc.name;
    for (const auto& [key, value] : desc.extras.items()) {
        const ObjectKeyInfo* extra = registry_->findObjectKey(key);
        try {
            extra->apply(*object, value);
        } catch (const std::exception& e) {
            throw LoadError(file + ": object '" + path + "': '" + key + "': " + e.what());
        }
    }
    for (const ComponentDesc& cd : desc.components) {
        std::unique_ptr<Object> instance = cd.type->create();
        auto* component = dynamic_cast<Component*>(instance.get());
        if (!component)
            throw LoadError(file + ": object '" + path + "': " + cd.type->name +
                            " is not a component type");
        static_cast<void>(instance.release());
        std::unique_ptr<Component> owned(component);
        owned->owner_ = object.get();
        owned->type_ = cd.type;
        made.emplace_back(owned.get(), &cd);
        object->components_.push_back(std::move(owned));
    }
    for (const ObjectDesc& child : desc.children) {
        auto c = build(child, file, path, made, objects);
        c->parent_ = object.get();
        object->children_.push_back(std::move(c));
    }
    return object;
}

void Engine::applyFields(const std::vector<std::pair<Component*, const ComponentDesc*>>& made,
                         const std::string& file, FieldContext& ctx) {
    for (const auto& [component, cd] : made) {
        const std::string prefix = file + ": object '" + component->gameObject().path() +
                                   "', component " + cd->type->name + ": ";
        void* self = cd->type->cast(*component);
        for (const auto& [name, value] : cd->fields.items())
            applyField(*cd->type->findField(name), self, value, ctx, prefix);
    }
}

namespace {
// Objects that are not live yet take their active-in-hierarchy from their parents.
void settleActive(SceneObject& object, bool parentActive, auto&& set) {
    const bool active = parentActive && object.activeSelf();
    set(object, active);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        settleActive(object.child(i), active, set);
}
} // namespace

void Engine::bringToLife(SceneObject& root) {
    std::vector<Ref<SceneObject>> order;
    preOrder(root, [&](SceneObject& o) { order.emplace_back(o); });
    for (const Ref<SceneObject>& ref : order) {
        SceneObject* o = ref.get();
        if (!o || o->live_) continue;
        o->live_ = true;
        if (!o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            enableComponent(*o->components_[i]);
            if (!o->activeInHierarchy_) break;
        }
    }
}

std::unique_ptr<SceneObject> Engine::buildTemplate(const Template& tmpl) {
    std::vector<std::pair<Component*, const ComponentDesc*>> made;
    std::vector<SceneObject*> objects;
    std::unique_ptr<SceneObject> root = build(tmpl.root, tmpl.path, "", made, objects);
    SceneObject* rootPtr = root.get();
    BuildContext ctx(*this, [rootPtr](std::string_view path) -> SceneObject* {
        return path.empty() || path == "." ? rootPtr : rootPtr->find(path);
    });
    applyFields(made, tmpl.path, ctx);
    return root;
}

void Engine::checkLoadedTemplates() {
    // Building a template may load further templates: go on until none is left unchecked.
    for (bool more = true; more;) {
        more = false;
        for (const auto& tmpl : assets_.loadedTemplates()) {
            if (checkedTemplates_.contains(tmpl.get())) continue;
            more = true;
            static_cast<void>(buildTemplate(*tmpl)); // built, never brought to life
            checkedTemplates_.insert(tmpl.get());    // a broken one is tried again next time
        }
    }
}

SceneObject& Engine::instantiate(const Template& tmpl, SceneObject* parent,
                                 bool worldPositionStays) {
    std::unique_ptr<SceneObject> root = buildTemplate(tmpl);
    SceneObject& ref = *root;
    const Vec3 templatePosition = ref.localPosition();
    ref.parent_ = parent;
    (parent ? parent->children_ : sceneRoots_).push_back(std::move(root));
    if (worldPositionStays) ref.setPosition(templatePosition);
    settleActive(ref, parent ? parent->activeInHierarchy_ : true,
                 [](SceneObject& o, bool a) { o.activeInHierarchy_ = a; });
    bringToLife(ref);
    return ref;
}

SceneObject& Engine::instantiate(const Template& tmpl, Vec3 worldPosition, SceneObject* parent) {
    SceneObject& object = instantiate(tmpl, parent, false);
    object.setPosition(worldPosition);
    return object;
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(object);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->keptAcrossLoads_) return;
    std::unique_ptr<SceneObject> owned = detach(*root);
    if (!owned) return;
    root->keptAcrossLoads_ = true;
    keptRoots_.push_back(std::move(owned));
}

SceneObject* Engine::find(std::string_view path) const {
    if (SceneObject* o = findAmong(sceneRoots_, path)) return o;
    return findAmong(keptRoots_, path);
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (const auto* list : {&keptRoots_, &sceneRoots_})
        for (std::size_t i = 0; i < list->size(); ++i)
            preOrder(*(*list)[i], visit);
}

// --- Destruction ---------------------------------------------------------------------------

namespace {
void deactivateForDestruction(SceneObject& object, auto&& disable) {
    // Flags first, then hooks in pre-order, as when an object is hidden.
    std::vector<SceneObject*> changed;
    preOrder(object, [&](SceneObject& o) {
        if (o.activeInHierarchy()) changed.push_back(&o);
    });
    for (SceneObject* o : changed)
        disable(*o);
}
} // namespace

void Engine::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    preOrder(object, [&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree)
        o->destroyQueued_ = true;
    for (SceneObject* o : subtree) {
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
    }
    for (SceneObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            disableComponent(*o->components_[i]);
    for (SceneObject* o : subtree)
        destroyComponentsOf(*o);
    std::unique_ptr<SceneObject> owned = detach(object);
    owned.reset();
}

// onDestroy for each component that was created. Their delayed calls are dropped when
// they fall due (their target reads null by then), rather than searched for here: effects
// that schedule a call every frame are destroyed by the dozen.
void Engine::destroyComponentsOf(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_) {
            c.created_ = false;
            callHook(c, &Component::onDestroy, "onDestroy");
        }
    }
}

void Engine::destroyComponentNow(Component& component) {
    disableComponent(component);
    delayed_.cancel(component, {});
    if (component.created_) {
        component.created_ = false;
        callHook(component, &Component::onDestroy, "onDestroy");
    }
    auto& list = component.owner_->components_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::flushDestroyed() {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> components;
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        for (const auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        for (const auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(*o);
        objects.clear();
        components.clear();
    }
}

void Engine::teardown(std::vector<std::unique_ptr<SceneObject>>& roots) {
    std::vector<Ref<SceneObject>> all;
    for (const auto& root : roots)
        preOrder(*root, [&](SceneObject& o) { all.emplace_back(o); });
    for (const auto& ref : all)
        if (SceneObject* o = ref.get()) {
            o->destroyQueued_ = true;
            o->activeInHierarchy_ = false;
        }
    for (const auto& ref : all)
        if (SceneObject* o = ref.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                disableComponent(*o->components_[i]);
    for (const auto& ref : all)
        if (SceneObject* o = ref.get()) destroyComponentsOf(*o);
    roots.clear();
}

// --- Scenes --------------------------------------------------------------------------------

bool Engine::loadSceneNow(std::string_view name) {
    try {
        if (assets_.buildIndexOf(name) < 0) {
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
    pendingLoad_ = PendingLoad{std::string(name), -1};
}

void Engine::loadScene(int buildIndex) {
    pendingLoad_ = PendingLoad{{}, buildIndex};
}

void Engine::performLoad(const PendingLoad& load) {
    if (load.index >= 0 || load.name.empty()) {
        try {
            const auto& list = assets_.buildList();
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
    std::shared_ptr<const SceneDesc> desc;
    try {
        desc = assets_.scene(name);
        std::vector<std::pair<Component*, const ComponentDesc*>> made;
        std::vector<SceneObject*> objects;
        for (const ObjectDesc& root : desc->roots)
            staged.push_back(build(root, desc->file, "", made, objects));
        BuildContext ctx(*this,
                         [&staged](std::string_view path) { return findAmong(staged, path); });
        applyFields(made, desc->file, ctx);
        // A template the scene refers to is built once here, so a broken field in it refuses
        // the scene instead of failing in the middle of play.
        checkLoadedTemplates();
    } catch (const LoadError& e) {
        log_.error(e.what());
        return false;
    }

    static_cast<void>(prefs_->flush()); // a scene load is a save point
    for (int round = 0; round < 4 && !sceneRoots_.empty(); ++round) {
        auto old = std::move(sceneRoots_);
        sceneRoots_.clear();
        teardown(old);
    }

    activeName_ = name;
    activeIndex_ = assets_.buildIndexOf(name);
    if (onSceneLoaded) onSceneLoaded(activeName_, activeIndex_);
    std::vector<SceneObject*> roots;
    for (auto& root : staged) {
        roots.push_back(root.get());
        settleActive(*root, true, [](SceneObject& o, bool a) { o.activeInHierarchy_ = a; });
        rootListOf(*root).push_back(std::move(root));
    }
    std::vector<Ref<SceneObject>> rootRefs(roots.begin(), roots.end());
    for (const auto& ref : rootRefs)
        if (SceneObject* r = ref.get()) bringToLife(*r);
    flushDestroyed();
    return true;
}

// --- The frame ----------------------------------------------------------------------------

void Engine::addFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Engine::runStarts() {
    while (!startQueue_.empty()) {
        startScratch_.swap(startQueue_);
        for (const Ref<Component>& ref : startScratch_) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->enabled_ && !c->started_ && !c->destroyQueued_) {
                c->started_ = true;
                callHook(*c, &Component::onStart, "onStart");
            }
        }
        startScratch_.clear();
    }
}

void Engine::runUpdates() {
    updateList_.clear();
    auto collect = [this](auto& self, SceneObject& o) -> void {
        if (!o.activeInHierarchy_ || !o.live_) return;
        for (const auto& c : o.components_)
            if (c->enabled_ && c->started_ && (!c->type_ || c->type_->updates))
                updateList_.emplace_back(*c);
        for (const auto& child : o.children_)
            self(self, *child);
    };
    for (const auto& root : keptRoots_)
        collect(collect, *root);
    for (const auto& root : sceneRoots_)
        collect(collect, *root);
    for (const Ref<Component>& ref : updateList_) {
        Component* c = ref.get();
        if (c && c->enabled_ && c->started_) callHook(*c, &Component::onUpdate, "onUpdate");
    }
    updateList_.clear();
}

void Engine::frame(double realDeltaSeconds) {
    const double real = std::clamp(realDeltaSeconds, 0.0, kMaxFrameTime);
    time_.unscaledDeltaTime = real;
    const double scale = time_.heldByOverlay ? 0 : time_.timeScale;
    time_.deltaTime = real * scale;
    time_.time += time_.deltaTime;
    time_.realtime += real;
    ++time_.frameCount;

    // By index: a hook may make a system that adds a hook to the same phase.
    auto run = [this](FramePhase phase) {
        auto& hooks = hooks_[static_cast<std::size_t>(phase)];
        for (std::size_t i = 0; i < hooks.size(); ++i)
            hooks[i]();
    };
    if (scale > 0) run(FramePhase::Contacts);
    input_.beginFrame();
    run(FramePhase::Pointer);
    runStarts();
    runUpdates();
    delayed_.runDue(time_.time, log_);
    routines_.resumeTimed(time_.time, log_);
    run(FramePhase::Tweens);
    log_.playerNotices().update(time_.realtime);
    run(FramePhase::Draw);
    routines_.resumeEndOfFrame(time_.time, log_);
    flushDestroyed();
    if (pendingLoad_) {
        const PendingLoad load = *pendingLoad_;
        pendingLoad_.reset();
        performLoad(load);
    }
    prefs_->tick(time_.realtime);
}

} // namespace engine
