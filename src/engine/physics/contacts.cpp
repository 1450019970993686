#include "engine/physics/contacts.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/world.hpp"

namespace engine {

namespace {

using Hook = void (ContactHandlers::*)(BoxCollider2D&);

struct HookInfo {
    Hook hook;
    const char* name;
};

constexpr HookInfo kHooks[] = {
    {&ContactHandlers::onTriggerEnter2D, "onTriggerEnter2D"},
    {&ContactHandlers::onTriggerStay2D, "onTriggerStay2D"},
    {&ContactHandlers::onTriggerExit2D, "onTriggerExit2D"},
};

bool finite(const Aabb2D& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.max.x) && std::isfinite(box.min.y) &&
           std::isfinite(box.max.y);
}

bool beingDestroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->isDestroyQueued()) return true;
    return false;
}

bool before(std::uint64_t firstA, std::uint64_t secondA, std::uint64_t firstB,
            std::uint64_t secondB) {
    return firstA != firstB ? firstA < firstB : secondA < secondB;
}

} // namespace

ContactSystem::ContactSystem(Engine& engine) : engine_(engine) {
    engine_.addFrameHook(frame_slot::contacts, "contacts", [this] { step(); });
}

void ContactSystem::add(BoxCollider2D& box) {
    boxes_.push_back({Ref<BoxCollider2D>(box), nextOrder_++});
    reorder_ = true;
}

void ContactSystem::remove(BoxCollider2D& box) {
    const Ref<BoxCollider2D> gone(box);
    if (std::erase_if(boxes_, [&](const Entry& e) { return e.box == gone; }) > 0) reorder_ = true;
    std::vector<Ref<BoxCollider2D>> others;
    std::erase_if(contacts_, [&](const Pair& p) {
        if (p.a == gone)
            others.push_back(p.b);
        else if (p.b == gone)
            others.push_back(p.a);
        else
            return false;
        return true;
    });
    for (const Ref<BoxCollider2D>& other : others)
        if (other && !beingDestroyed(other->gameObject())) deliver(Kind::Exit, other, gone);
}

void ContactSystem::step() {
    if (stepping_) return;
    stepping_ = true;
    const std::uint64_t placed = engine_.world().changes().placed();
    if (placed != placedAt_ || reorder_) {
        placedAt_ = placed;
        collect();
        sweep();
    } else {
        found_ = contacts_; // the same boxes in the same places overlap as before
    }
    compare();
    contacts_.swap(found_);
    found_.clear();
    for (const Report& r : reports_) {
        deliver(r.kind, r.a, r.b);
        deliver(r.kind, r.b, r.a);
    }
    reports_.clear();
    stepping_ = false;
}

// The boxes barely move between steps, so last step's order along x is almost right and
// an insertion sort puts it right in about one pass; a full sort is left for steps after
// boxes came or went.
void ContactSystem::collect() {
    constexpr float kInactive = std::numeric_limits<float>::infinity();
    std::size_t kept = 0;
    extents_.resize(boxes_.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const BoxCollider2D* box = boxes_[i].box.get();
        if (!box) continue;
        if (kept != i) boxes_[kept] = boxes_[i];
        Extent& e = extents_[kept++];
        e = {kInactive, kInactive, 0, 0};
        if (!box->isEnabled() || !box->isActiveAndEnabled()) continue;
        const Aabb2D w = box->worldBox();
        if (finite(w)) e = {w.min.x, w.max.x, w.min.y, w.max.y}; // NaN would break the sort
    }
    if (kept != boxes_.size()) reorder_ = true;
    boxes_.resize(kept);
    extents_.resize(kept);

    const auto left = [this](std::uint32_t l, std::uint32_t r) {
        const float lx = extents_[l].minX, rx = extents_[r].minX;
        return lx != rx ? lx < rx : l < r;
    };
    if (reorder_ || byLeft_.size() != boxes_.size()) {
        byLeft_.resize(boxes_.size());
        for (std::size_t i = 0; i < byLeft_.size(); ++i)
            byLeft_[i] = static_cast<std::uint32_t>(i);
        std::sort(byLeft_.begin(), byLeft_.end(), left);
        reorder_ = false;
        return;
    }
    for (std::size_t i = 1; i < byLeft_.size(); ++i) {
        const std::uint32_t moving = byLeft_[i];
        std::size_t j = i;
        for (; j > 0 && left(moving, byLeft_[j - 1]); --j)
            byLeft_[j] = byLeft_[j - 1];
        byLeft_[j] = moving;
    }
}

void ContactSystem::sweep() {
    for (std::size_t i = 0; i < byLeft_.size(); ++i) {
        const std::uint32_t li = byLeft_[i];
        const Extent& l = extents_[li];
        if (l.minX == std::numeric_limits<float>::infinity()) break; // the inactive rest
        // Every later box starts at or right of l's left edge; only those starting left of
        // its right edge can overlap it.
        for (std::size_t j = i + 1; j < byLeft_.size(); ++j) {
            const std::uint32_t ri = byLeft_[j];
            const Extent& r = extents_[ri];
            if (!(r.minX < l.maxX)) break;
            if (!(l.minX < r.maxX && l.minY < r.maxY && r.minY < l.maxY)) continue;
            const Entry& a = boxes_[std::min(li, ri)];
            const Entry& b = boxes_[std::max(li, ri)];
            found_.push_back({a.order, b.order, a.box, b.box});
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& l, const Pair& r) {
        return before(l.first, l.second, r.first, r.second);
    });
}

// Both lists are sorted by pair, so one walk finds the ends and a second one the begins
// and stays.
void ContactSystem::compare() {
    std::size_t f = 0;
    for (const Pair& old : contacts_) {
        while (f < found_.size() &&
               before(found_[f].first, found_[f].second, old.first, old.second))
            ++f;
        const bool still =
            f < found_.size() && found_[f].first == old.first && found_[f].second == old.second;
        if (!still) reports_.push_back({Kind::Exit, old.a, old.b});
    }
    std::size_t c = 0;
    for (const Pair& now : found_) {
        while (c < contacts_.size() &&
               before(contacts_[c].first, contacts_[c].second, now.first, now.second))
            ++c;
        const bool was = c < contacts_.size() && contacts_[c].first == now.first &&
                         contacts_[c].second == now.second;
        reports_.push_back({was ? Kind::Stay : Kind::Enter, now.a, now.b});
    }
}

// Walks the components by index and looks everything up again before each call, since a
// handler may hide objects, add components or (through a scene load) destroy things.
void ContactSystem::deliver(Kind kind, const Ref<BoxCollider2D>& to,
                            const Ref<BoxCollider2D>& other) {
    const HookInfo& hook = kHooks[static_cast<std::size_t>(kind)];
    for (std::size_t i = 0;; ++i) {
        BoxCollider2D* box = to.get();
        BoxCollider2D* otherBox = other.get();
        if (!box || !otherBox) return;
        const auto components = box->gameObject().components();
        if (i >= components.size()) return;
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        auto* handlers = dynamic_cast<ContactHandlers*>(&c);
        if (!handlers) continue;
        const Ref<Component> called(c);
        try {
            (handlers->*hook.hook)(*otherBox);
        } catch (const std::exception& e) {
            const Component* still = called.get();
            engine_.log().error(std::string(hook.name) + " of " +
                                (still ? still->typeName() : std::string("a component")) + " on '" +
                                (still ? still->gameObject().path() : "?") +
                                "' failed: " + e.what());
        }
    }
}

} // namespace engine
