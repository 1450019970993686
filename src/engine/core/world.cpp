#include "engine/core/world.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {

template <class Visit> void preOrder(SceneObject& object, Visit&& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        preOrder(object.child(i), visit);
}

} // namespace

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

World::World(Services services) : services_(services) {}

World::~World() {
    clear();
}

void World::clear() {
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
}

Engine& World::engine() const {
    if (!services_.engine) throw std::logic_error("a world of its own has no engine");
    return *services_.engine;
}

// --- Hooks -----------------------------------------------------------------------------

void World::callHook(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        services_.log.error(std::string(hookName) + " of " + component.typeName() + " on '" +
                            component.gameObject().path() + "' failed: " + e.what());
    }
}

void World::enableComponent(Component& c) {
    if (c.enabled_ || c.destroyQueued_) return;
    if (!c.created_) {
        c.created_ = true;
        callHook(c, &Component::onCreate, "onCreate");
        if (!c.owner_->activeInHierarchy() || c.enabled_) return; // changed by its own onCreate
    }
    c.enabled_ = true;
    changes_.notePlaced();
    callHook(c, &Component::onEnable, "onEnable");
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void World::disableComponent(Component& c) {
    if (!c.enabled_) return;
    c.enabled_ = false;
    changes_.notePlaced();
    services_.routines.stopAll(c);
    callHook(c, &Component::onDisable, "onDisable");
}

// --- Objects -----------------------------------------------------------------------------

std::vector<std::unique_ptr<SceneObject>>& World::rootListOf(const SceneObject& object) {
    return object.keptAcrossLoads_ ? keptRoots_ : sceneRoots_;
}

std::unique_ptr<SceneObject> World::detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : rootListOf(object);
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    object.setParentUnchecked(nullptr);
    changes_.notePlaced();
    return owned;
}

std::unique_ptr<SceneObject> World::makeDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto object = makeDetached(std::move(name));
    SceneObject& ref = *object;
    ref.setParentUnchecked(parent);
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ref.live_ = true;
    (parent ? parent->children_ : sceneRoots_).push_back(std::move(object));
    changes_.notePlaced();
    return ref;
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

SceneObject& World::insert(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject& ref = *root;
    ref.setParentUnchecked(parent);
    (parent ? parent->children_ : rootListOf(ref)).push_back(std::move(root));
    settleActive(ref, parent ? parent->activeInHierarchy_ : true,
                 [](SceneObject& o, bool a) { o.activeInHierarchy_ = a; });
    changes_.notePlaced();
    return ref;
}

void World::bringToLife(SceneObject& root) {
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

void World::destroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    changes_.notePlaced();
    destroyObjects_.emplace_back(object);
}

void World::destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    changes_.notePlaced();
    destroyComponents_.emplace_back(component);
}

void World::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->keptAcrossLoads_) return;
    std::unique_ptr<SceneObject> owned = detach(*root);
    if (!owned) return;
    root->keptAcrossLoads_ = true;
    keptRoots_.push_back(std::move(owned));
    changes_.notePlaced();
}

SceneObject* World::find(std::string_view path) const {
    if (SceneObject* o = findAmong(sceneRoots_, path)) return o;
    return findAmong(keptRoots_, path);
}

void World::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (const auto* list : {&keptRoots_, &sceneRoots_})
        for (std::size_t i = 0; i < list->size(); ++i)
            preOrder(*(*list)[i], visit);
}

// --- Destruction ---------------------------------------------------------------------------

void World::destroyNow(SceneObject& object) {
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
void World::destroyComponentsOf(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_) {
            c.created_ = false;
            callHook(c, &Component::onDestroy, "onDestroy");
        }
    }
}

void World::destroyComponentNow(Component& component) {
    disableComponent(component);
    services_.delayed.cancel(component, {});
    if (component.created_) {
        component.created_ = false;
        callHook(component, &Component::onDestroy, "onDestroy");
    }
    auto& list = component.owner_->components_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
    changes_.notePlaced();
}

void World::flushDestroyed() {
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

void World::teardown(std::vector<std::unique_ptr<SceneObject>>& roots) {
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
    changes_.notePlaced();
}

void World::clearScene() {
    for (int round = 0; round < 4 && !sceneRoots_.empty(); ++round) {
        auto old = std::move(sceneRoots_);
        sceneRoots_.clear();
        teardown(old);
    }
}

// --- The frame's steps ---------------------------------------------------------------------

void World::runStarts() {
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

void World::runUpdates() {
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

} // namespace engine
