#pragma once
// Canvases hold the UI; masks clip parts of it.
#include "engine/core/component.hpp"

namespace engine {

/// The root of a UI tree: 1080 x 1920 canvas units centred on the origin, drawn through
/// the camera, so one canvas unit is 10/1920 world units. On creation it gives its
/// object that rect and that scale; the objects below are then placed in canvas units
/// and land in the right world place through the ordinary transforms. On a screen of
/// another shape than the view the rect grows on the long side, by the camera's cover
/// scale, so what stretches with the canvas (a backdrop, a shade) covers the screen
/// while what is placed about its centre stays in the view. Canvases are
/// drawn by sortingOrder, higher on top. A canvas inside another UI rect keeps the
/// layout it was given and only makes its part of the tree a layer of its own (a popup
/// drawn over the world's sprites, say).
class Canvas final : public Component {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    static constexpr float kWorldScale = 10.0f / 1920.0f;

    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    /// Tells the draw list (scene_changes.hpp).
    void setSortingOrder(int order) { setDrawn(sortingOrder_, order); }

    void onCreate() override;
    /// A root canvas takes the size covering the engine's screen; a nested one keeps its
    /// layout.
    void coverScreen();

private:
    int sortingOrder_ = 0;
};

/// Clips the graphics below its object, for drawing and for the pointer alike, to its
/// rect (taken as the axis-aligned world area it covers). Nested masks intersect.
class RectMask final : public Component {
public:
    void onCreate() override;
};

} // namespace engine
