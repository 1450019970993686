#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <array>

#include "engine/core/world.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Engine& SceneObject::engine() const {
    return world_->engine();
}

// Children and components go with their object; hooks were already called by the engine.
SceneObject::~SceneObject() = default;

void SceneObject::notePlaced() const {
    world_->changes().notePlaced();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    notePlaced();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Flags of the whole subtree change first, then the hooks run in pre-order, so that a
// hook sees the final state of the objects below it.
void SceneObject::refreshActive(bool parentActive) {
    const bool target = parentActive && activeSelf_;
    if (target == activeInHierarchy_) return;

    // Most changes are one object with a child or two (a highlight shown or hidden): they
    // are kept on the stack, and only larger subtrees take a vector. Hooks may change
    // other objects' activity meanwhile, so nothing is shared between calls.
    std::array<SceneObject*, 8> few{};
    std::size_t fewCount = 0;
    std::vector<SceneObject*> more;
    auto mark = [&](auto& self, SceneObject& o, bool parentOn) -> void {
        const bool now = parentOn && o.activeSelf_;
        if (now == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = now;
        if (fewCount < few.size())
            few[fewCount++] = &o;
        else
            more.push_back(&o);
        for (const auto& child : o.children_)
            self(self, *child, now);
    };
    mark(mark, *this, parentActive);

    const std::size_t count = fewCount + more.size();
    for (std::size_t k = 0; k < count; ++k) {
        SceneObject* o = k < few.size() ? few[k] : more[k - few.size()];
        if (!o->live_ || o->activeInHierarchy_ != target) continue; // changed again by a hook
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyQueued_) continue;
            if (target)
                world_->enableComponent(c);
            else
                world_->disableComponent(c);
            if (o->activeInHierarchy_ != target) break;
        }
    }
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->rootListOf(*this);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) return;
    const Vec3 world = position();
    const Vec3 worldScale = lossyScale();
    std::unique_ptr<SceneObject> self = world_->detach(*this); // notes the change
    setParentUnchecked(newParent);
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        world_->rootListOf(*this).push_back(std::move(self));
    }
    if (worldPositionStays) {
        setPosition(world);
        if (parent_) {
            const Vec3 ps = parent_->lossyScale();
            setLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
        } else {
            setLocalScale(worldScale);
        }
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::setParentUnchecked(SceneObject* parent) {
    parent_ = parent;
    forgetPlacement();
}

void SceneObject::notePlacementKept() const {
    for (const SceneObject* o = this; o && !o->subtreeKeeps_; o = o->parent_)
        o->subtreeKeeps_ = true;
}

void SceneObject::forgetPlacement() {
    if (!subtreeKeeps_) return; // nothing here or below keeps any
    subtreeKeeps_ = false;
    localKept_ = worldKept_ = scaleKept_ = false;
    if (rect_) rect_->forgetSize();
    for (const auto& child : children_)
        child->forgetPlacement();
}

const Mat3& SceneObject::rotation() const {
    if (!rotationKept_) {
        rotation_ = Mat3::fromEulerDegrees(localEuler_);
        rotationKept_ = true;
    }
    return rotation_;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name_ == part && !child->destroyQueued_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Vec3 SceneObject::localPosition() const {
    if (!rect_) return localPosition_;
    if (!localKept_) {
        const Vec2 xy = rect_->anchorReference() + rect_->anchoredPosition();
        local_ = {xy.x, xy.y, localPosition_.z};
        localKept_ = true;
        notePlacementKept();
    }
    return local_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    // With a rect only z counts here: the rect's setter notes a move of x and y.
    const bool moved = rect_ ? localPosition_.z != p.z : localPosition_ != p;
    localPosition_ = p;
    if (moved) {
        notePlaced();
        forgetPlacement();
    }
    if (rect_) rect_->setAnchoredPosition(Vec2{p.x, p.y} - rect_->anchorReference());
}

void SceneObject::setLocalScale(Vec3 s) {
    if (!assignIfChanged(localScale_, s)) return;
    notePlaced();
    forgetPlacement();
}

void SceneObject::setLocalEulerAngles(Vec3 degrees) {
    if (!assignIfChanged(localEuler_, degrees)) return;
    rotationKept_ = false;
    notePlaced();
    forgetPlacement();
}

UiRect& SceneObject::addRect() {
    if (!rect_) {
        const Vec3 at = localPosition();
        rect_ = std::make_unique<UiRect>(*this);
        notePlaced();
        forgetPlacement();
        setLocalPosition(at);
    }
    return *rect_;
}

Vec3 SceneObject::lossyScale() const {
    if (!scaleKept_) {
        worldScale_ = parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
        scaleKept_ = true;
        notePlacementKept();
    }
    return worldScale_;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    const Vec3 scaled = scale(local, localScale_);
    const Vec3 rotated = localEuler_ == Vec3{} ? scaled : rotation() * scaled;
    const Vec3 inParent = rotated + localPosition();
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 p = inParent - localPosition();
    if (!(localEuler_ == Vec3{})) p = rotation().transposed() * p;
    return {localScale_.x != 0 ? p.x / localScale_.x : 0,
            localScale_.y != 0 ? p.y / localScale_.y : 0,
            localScale_.z != 0 ? p.z / localScale_.z : 0};
}

Vec3 SceneObject::position() const {
    if (!worldKept_) {
        worldPosition_ = parent_ ? parent_->transformPoint(localPosition()) : localPosition();
        worldKept_ = true;
        notePlacementKept();
    }
    return worldPosition_;
}

void SceneObject::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    if (!c.type_ && world_->registry()) c.type_ = world_->registry()->find(typeid(c));
    components_.push_back(std::move(component));
    notePlaced();
    if (live_ && activeInHierarchy_) world_->enableComponent(c);
    return c;
}

} // namespace engine
