#pragma once
// A 2D box that takes part in trigger contacts (see contacts.hpp).
//
// Its world box is axis-aligned: the centre is the object's world position plus the
// offset, and size and offset are in the object's local units, so both are multiplied
// by the object's lossyScale(). Rotation is ignored: a rotated object keeps an upright
// box. A negative scale mirrors the box but does not turn it inside out.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// An axis-aligned box in world units.
struct Aabb2D {
    Vec2 min, max;
    /// True when the boxes share some area; boxes that only touch do not overlap.
    [[nodiscard]] bool overlaps(const Aabb2D& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    friend constexpr bool operator==(const Aabb2D&, const Aabb2D&) = default;
};

class BoxCollider2D final : public Component {
public:
    [[nodiscard]] Vec2 size() const { return size_; }
    [[nodiscard]] Vec2 offset() const { return offset_; }
    // The setters tell the contact step to recompute its boxes (scene_changes.hpp).
    void setSize(Vec2 size) { setPlaced(size_, size); }
    void setOffset(Vec2 offset) { setPlaced(offset_, offset); }

    /// A disabled box takes no part in contacts; its contacts end in the next step.
    void setEnabled(bool enabled) { setPlaced(enabled_, enabled); }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    [[nodiscard]] Aabb2D worldBox() const;

    void onCreate() override;
    void onDestroy() override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{};
    bool enabled_ = true;
};

} // namespace engine
