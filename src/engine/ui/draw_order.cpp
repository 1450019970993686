#include "engine/ui/draw_order.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_cast.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {

bool shown(const SceneObject& o) {
    return o.activeInHierarchy() && !o.isDestroyQueued();
}
bool shown(const Component& c) {
    return c.isActiveAndEnabled() && !c.isDestroyQueued();
}

template <class T> T* as(Component* c) {
    return componentAs<T>(c);
}

void addLayers(const SceneObject& o, std::size_t& index, std::vector<DrawLayer>& out) {
    if (!shown(o)) return;
    for (const auto& c : o.components()) {
        if (!shown(*c)) continue;
        if (auto* canvas = as<Canvas>(c.get()))
            out.push_back({canvas->sortingOrder(), index++, canvas, nullptr});
        else if (auto* sprite = as<SpriteRenderer>(c.get()))
            out.push_back({sprite->sortingOrder(), index++, nullptr, sprite});
    }
    for (const auto& child : o.children())
        addLayers(*child, index, out);
}

ClipRect worldBounds(const SceneObject& o, const UiRect& rect) {
    const Vec2 min = rect.localMin();
    const Vec2 max = min + rect.size();
    constexpr float inf = std::numeric_limits<float>::infinity();
    ClipRect bounds{{inf, inf}, {-inf, -inf}};
    for (const Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) {
        const Vec3 w = o.transformPoint({corner.x, corner.y, 0});
        bounds.min = {std::min(bounds.min.x, w.x), std::min(bounds.min.y, w.y)};
        bounds.max = {std::max(bounds.max.x, w.x), std::max(bounds.max.y, w.y)};
    }
    return bounds;
}

std::optional<ClipRect> intersect(const std::optional<ClipRect>& a, ClipRect b) {
    if (!a) return b;
    return ClipRect{{std::max(a->min.x, b.min.x), std::max(a->min.y, b.min.y)},
                    {std::min(a->max.x, b.max.x), std::min(a->max.y, b.max.y)}};
}

// One pass over the object's components: a shown canvas below the root makes it a layer
// of its own (nothing of it is taken here), a shown mask clips its graphics and what is
// below, and its shown graphics are taken in component order. On the way down it notes
// the nearest button: an object with a canvas of any state ends the search for what is
// below it, as the layer's root does.
void addGraphics(const SceneObject& o, bool isRoot, std::optional<ClipRect> clip,
                 bool disabledButton, std::vector<ShownGraphic>& out) {
    if (!shown(o)) return;
    const std::size_t first = out.size();
    const UiRect* rect = o.rect();
    bool masked = false, hasCanvas = false;
    const Button* button = nullptr;
    for (const auto& c : o.components()) {
        Component* component = c.get();
        if (!component->isDestroyQueued()) {
            if (as<Canvas>(component))
                hasCanvas = true;
            else if (!button)
                button = as<Button>(component);
        }
        if (!shown(*c)) continue;
        if (!isRoot && as<Canvas>(component)) {
            out.resize(first); // drawn as a layer of its own
            return;
        }
        if (!rect) continue;
        if (as<RectMask>(component))
            masked = true;
        else if (auto* g = as<Graphic>(component))
            out.push_back({g, clip});
    }
    if (hasCanvas)
        disabledButton = false;
    else if (button)
        disabledButton = !button->interactable();
    if (masked) clip = intersect(clip, worldBounds(o, *rect));
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].clip = clip;
        out[i].underDisabledButton = disabledButton;
    }
    for (const auto& child : o.children())
        addGraphics(*child, false, clip, disabledButton, out);
}

} // namespace

void collectLayers(const Engine& engine, std::vector<DrawLayer>& out) {
    out.clear();
    std::size_t index = 0;
    for (const auto* roots : {&engine.keptRoots(), &engine.sceneRoots()})
        for (const auto& root : *roots)
            addLayers(*root, index, out);
    // std::sort rather than stable_sort: no buffer to allocate, the index breaks ties.
    std::sort(out.begin(), out.end(), [](const DrawLayer& a, const DrawLayer& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.sceneIndex < b.sceneIndex;
    });
}

void collectGraphics(const Canvas& canvas, std::vector<ShownGraphic>& out) {
    out.clear();
    addGraphics(canvas.gameObject(), true, std::nullopt, false, out);
}

float worldRotationZ(const SceneObject& object) {
    float degrees = 0;
    for (const SceneObject* o = &object; o; o = o->parent())
        degrees += o->localEulerAngles().z;
    return degrees;
}

Placement placementOf(const SceneObject& object, const UiRect& rect) {
    const Vec2 c = rect.localCentre();
    const Vec3 centre = object.transformPoint({c.x, c.y, 0});
    const Vec3 scale = object.lossyScale();
    const Vec2 size = rect.size();
    return {{centre.x, centre.y},
            {std::abs(size.x * scale.x), std::abs(size.y * scale.y)},
            worldRotationZ(object)};
}

bool graphicContains(const ShownGraphic& shown, Vec3 world) {
    if (shown.clip && (world.x < shown.clip->min.x || world.x > shown.clip->max.x ||
                       world.y < shown.clip->min.y || world.y > shown.clip->max.y))
        return false;
    const SceneObject& o = shown.graphic->gameObject();
    const UiRect* rect = o.rect();
    if (!rect) return false;
    world.z = o.position().z;
    const Vec3 local = o.inverseTransformPoint(world);
    return rect->containsLocal({local.x, local.y});
}

} // namespace engine
