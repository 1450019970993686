#include "engine/ui/draw_list.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {
// A button that cannot be pressed is drawn dimmed, with everything on it, so that a
// player sees it is not available (a locked level, a shop item out of reach).
Color dimmed(Color c) {
    return {c.r * 0.5f, c.g * 0.5f, c.b * 0.55f, c.a * 0.75f};
}
} // namespace

namespace {
template <class T> void update(T& slot, const T& value, bool& changed) {
    if (slot == value) return;
    slot = value;
    changed = true;
}
} // namespace

DrawList::DrawList(Engine& engine) : engine_(engine) {
    engine.addFrameHook(frame_slot::drawList, "draw list", [this] { rebuild(); });
}

void DrawList::put(DrawKind kind, std::string_view source, const DrawStyle& style,
                   const Placement& placement, const std::optional<ClipRect>& clip) {
    if (count_ == items_.size()) {
        items_.emplace_back();
        changed_ = true;
    }
    DrawItem& slot = items_[count_++];
    update(slot.kind, kind, changed_);
    if (slot.source != source) {
        slot.source.assign(source); // reuses the slot's capacity
        changed_ = true;
    }
    update(slot.style, style, changed_);
    update(slot.placement, placement, changed_);
    update(slot.clip, clip, changed_);
}

void DrawList::rebuild() {
    const std::uint64_t drawn = engine_.world().changes().drawn();
    if (drawn == builtAt_) return;
    builtAt_ = drawn;
    ++walks_;
    const std::size_t previousCount = count_;
    count_ = 0;
    changed_ = false;
    collectLayers(engine_, layers_);
    for (const DrawLayer& layer : layers_) {
        if (const SpriteRenderer* s = layer.sprite) {
            const SceneObject& o = s->gameObject();
            const Vec3 at = o.position();
            const Vec3 scale = o.lossyScale();
            DrawStyle style;
            style.tint = s->color();
            put(DrawKind::Sprite, s->sprite(), style,
                {{at.x, at.y},
                 {std::abs(s->size().x * scale.x), std::abs(s->size().y * scale.y)},
                 worldRotationZ(o)},
                std::nullopt);
            continue;
        }
        collectGraphics(*layer.canvas, graphics_);
        for (const ShownGraphic& shown : graphics_) {
            const SceneObject& o = shown.graphic->gameObject();
            DrawContent content = shown.graphic->content();
            if (shown.underDisabledButton) content.style.tint = dimmed(content.style.tint);
            content.style.fontSize *= std::abs(o.lossyScale().y);
            put(content.kind, content.source, content.style, placementOf(o, *o.rect()), shown.clip);
        }
    }
    if (changed_ || count_ != previousCount) ++version_;
}

} // namespace engine
