#pragma once
// What the window paints after each frame: nothing when neither the draw list nor the
// overlay changed, or when the change moves no pixel; the changed areas only when the
// painter may (see Painter::paintChangedAreasOnly); the whole picture after anything that
// spoils what the output holds (the first paint, a resize, an exposure, lost textures) and
// when the overlay changed. The overlay is drawn over whatever was painted.
#include <cstdint>

#include "engine/engine.hpp"
#include "platform/sdl/overlay.hpp"
#include "platform/sdl/painter.hpp"

namespace engine::sdl {

class FrameDrawer {
public:
    FrameDrawer(Engine& engine, Painter& painter) : engine_(engine), painter_(painter) {}

    /// The next draw paints the whole picture.
    void invalidate() { whole_ = true; }
    /// The next draw paints even when the draw list did not change (a sprite drawn from a
    /// scaled stand-in, to be drawn from its exact rasterisation once it has one).
    void again() { again_ = true; }
    /// Whether the next draw will paint whatever the draw list does.
    [[nodiscard]] bool pending() const { return whole_ || again_; }
    /// Paints what changed; true when it did (Painter::paintedAreas says where).
    bool draw();

private:
    Engine& engine_;
    Painter& painter_;
    bool whole_ = true;
    bool again_ = false;
    std::uint64_t drawnVersion_ = 0;
    OverlayState drawnOverlay_;
};

} // namespace engine::sdl
