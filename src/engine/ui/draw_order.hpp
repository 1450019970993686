#pragma once
// The order in which things are drawn, shared by the draw list and the pointer's
// raycast (which hits the topmost thing, i.e. walks the same order backwards).
//
// - Canvases and world sprites are layers, drawn by sortingOrder, lower first; equal
//   orders keep scene order.
// - Within a canvas, graphics are drawn in scene order (pre-order): children over
//   their parents, later siblings over earlier ones. A canvas below another canvas's
//   object forms a layer of its own.
// - Only what is shown takes part: active objects, enabled components, nothing whose
//   destruction is pending.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/ui/draw_item.hpp"

namespace engine {

class Engine;
class Canvas;
class Graphic;
class SceneObject;
class SpriteRenderer;
class UiRect;

struct DrawLayer {
    int sortingOrder = 0;
    std::size_t sceneIndex = 0;
    Canvas* canvas = nullptr;         ///< either this
    SpriteRenderer* sprite = nullptr; ///< or this
};

struct ShownGraphic {
    Graphic* graphic = nullptr;
    std::optional<ClipRect> clip; ///< from the RectMasks above it
    /// The nearest Button at or above it, below its canvas, cannot be pressed.
    bool underDisabledButton = false;
};

/// Every shown layer, bottom first. `out` is cleared, its storage kept.
void collectLayers(const Engine& engine, std::vector<DrawLayer>& out);

/// A canvas's shown graphics, bottom first. `out` is cleared, its storage kept.
void collectGraphics(const Canvas& canvas, std::vector<ShownGraphic>& out);

/// The rect of an object as a world-space rectangle (2D: turns about z only).
[[nodiscard]] Placement placementOf(const SceneObject& object, const UiRect& rect);

/// The sum of the turns about z of the object and its parents, in degrees.
[[nodiscard]] float worldRotationZ(const SceneObject& object);

/// True when the world point lies on the graphic's rect and inside its clip.
[[nodiscard]] bool graphicContains(const ShownGraphic& shown, Vec3 world);

} // namespace engine
