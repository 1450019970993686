#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle.
//
// With the parent's rect of size P and pivot pp, the parent's rect starts at
// (-pp.x * P.x, -pp.y * P.y) in the parent's local space, and
//   size      = P * (anchorMax - anchorMin) + sizeDelta
//   reference = parentMin + P * lerp(anchorMin, anchorMax, pivot)
//   local xy  = reference + anchoredPosition
// so the anchors stretch or pin the rect to the parent and the pivot is the point the
// anchored position places. Without a parent rect (a canvas root) the size is the
// sizeDelta and the reference is (0, 0). In its own local space the rect runs from
// -pivot * size to (1 - pivot) * size.
//
// Scene files give an object a rect with the key "rect" (see docs/ui.md).
#include "engine/core/math.hpp"

namespace engine {

struct ObjectKeyInfo;
class Template;

class SceneObject;

class UiRect {
public:
    explicit UiRect(SceneObject& owner) : owner_(&owner) {}
    UiRect(const UiRect&) = delete;
    UiRect& operator=(const UiRect&) = delete;

    [[nodiscard]] Vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    [[nodiscard]] Vec2 anchoredPosition() const { return anchoredPosition_; }
    [[nodiscard]] Vec2 sizeDelta() const { return sizeDelta_; }
    /// Each setter notes a move of the object (and of what lies below it) when the value
    /// differs.
    void setAnchorMin(Vec2 v) { set(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { set(anchorMax_, v); }
    void setPivot(Vec2 v) { set(pivot_, v); }
    void setAnchoredPosition(Vec2 v) { set(anchoredPosition_, v); }
    void setSizeDelta(Vec2 v) { set(sizeDelta_, v); }

    [[nodiscard]] Vec2 size() const;
    [[nodiscard]] float width() const { return size().x; }
    [[nodiscard]] float height() const { return size().y; }

    /// The lower-left corner and the centre of the rect in its object's local space.
    [[nodiscard]] Vec2 localMin() const;
    [[nodiscard]] Vec2 localCentre() const;
    /// True for a local point inside the rect or on its edge.
    [[nodiscard]] bool containsLocal(Vec2 point) const;

    /// The point the anchored position is measured from, in the parent's local space.
    [[nodiscard]] Vec2 anchorReference() const;
    /// The rect of the parent object, or nullptr when the parent has none.
    [[nodiscard]] const UiRect* parentRect() const;
    [[nodiscard]] SceneObject& gameObject() const { return *owner_; }

    /// Drops the size kept from an earlier read (SceneObject::forgetPlacement calls it).
    void forgetSize() { sizeKept_ = false; }

private:
    void set(Vec2& field, Vec2 value);

    SceneObject* owner_; // the owner outlives its rect
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // The size, computed through the parents' rects, kept until something it depends on
    // changes.
    mutable Vec2 size_{};
    mutable bool sizeKept_ = false;
};

/// The scene-file key "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
/// "size"}, each [x, y] and optional; "size" is the sizeDelta.
ObjectKeyInfo rectObjectKey();

/// The room one copy of a template takes in its parent: the size its root's rect gets
/// (its "size", as the root has no parent rect while it is a template) times the root's
/// scale. Read from the template's file, without building it.
Vec2 templateRectExtent(const Template& tmpl);

} // namespace engine
