#pragma once
// The game's one camera and the screen it is shown on.
//
// The camera is orthographic, 10 world units tall, centred on the origin, and always
// shows a 9:16 view: as large as fits in the screen's safe area (the screen less what
// a notch or rounded corners take), centred in it. On a taller screen the world and the
// canvases go on above and below the view up to the screen's edges, so backgrounds cover
// the whole screen while what is placed in the view stays inside the safe area. A wider
// screen keeps bars beside the view (panels wait there to slide in).
// Screen points are pixels, origin top-left, y down.
#include "engine/core/math.hpp"
#include "engine/engine.hpp"

namespace engine {

/// The pixels at each edge of the screen that a notch, a rounded corner or a system bar
/// may hide: nothing the player must see or touch is placed there.
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
    friend constexpr bool operator==(SafeInsets, SafeInsets) = default;
};

/// The window or display in pixels; a backend sets the real size.
struct Screen {
    int width = 1080;
    int height = 1920;
    SafeInsets safe{};
};

/// An area of the screen in pixels.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(ScreenRect, ScreenRect) = default;
};

/// Converts between screen pixels and world units for one screen size. Points outside
/// the view (on the bars or off the screen) convert as well.
class Camera {
public:
    static constexpr float kViewHeight = 10.0f; ///< world units
    static constexpr float kViewAspect = 9.0f / 16.0f;

    /// A screen with a side of 0 pixels or less is taken as 1 pixel wide or tall; insets
    /// below 0 count as 0, and insets leaving less than a pixel are cut to leave one.
    explicit Camera(Screen screen = {});

    [[nodiscard]] Screen screen() const { return screen_; }
    /// Where the 9:16 view lies on the screen.
    [[nodiscard]] ScreenRect view() const { return view_; }
    /// How many times the view's width and height a root canvas spans, centred on the view
    /// as the canvas is: the width once, the height so that it reaches the top and bottom
    /// of the screen (once when the view is as tall as the screen).
    [[nodiscard]] Vec2 coverScale() const { return coverScale_; }
    [[nodiscard]] float pixelsPerUnit() const { return view_.height / kViewHeight; }

    /// The world point under a screen point, at z = 0.
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen) const;
    /// The screen point of a world point (z plays no part: the camera is orthographic).
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;

private:
    Screen screen_;
    ScreenRect view_;
    Vec2 coverScale_{1, 1};
};

/// The engine's camera, made on first use with the default 1080 x 1920 screen. Pointer
/// events and backends read it; a backend calls setScreen when the window changes.
class Display final : public EngineSystem {
public:
    explicit Display(Engine& engine) : engine_(engine) {}

    [[nodiscard]] const Camera& camera() const { return camera_; }
    /// A new camera; the root canvases take its cover size when it changed.
    void setScreen(Screen screen);

    /// A screen point in the local space of a UI object (what a dragged piece needs):
    /// screen to world, then the object's inverse transform, taken on the object's
    /// plane (its world z).
    [[nodiscard]] Vec2 screenToLocal(const SceneObject& object, Vec2 screen) const;

private:
    Engine& engine_;
    Camera camera_;
};

} // namespace engine
