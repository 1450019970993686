#include "platform/sdl/frame_drawer.hpp"

#include <utility>

#include "engine/ui/draw_list.hpp"

namespace engine::sdl {

bool FrameDrawer::draw() {
    const DrawList& list = engine_.system<DrawList>();
    OverlayState overlay = overlayState(engine_);
    const bool sameOverlay = overlay == drawnOverlay_;
    if (!pending() && list.version() == drawnVersion_ && sameOverlay) return false;
    const Camera& camera = engine_.system<Display>().camera();
    again_ = false;
    // Things moving by less than a pixel where they are drawn on whole pixels change the
    // list but not the picture: such a frame paints nothing.
    if (!whole_ && sameOverlay) {
        if (!painter_.paintIfChanged(camera, list.items())) {
            drawnVersion_ = list.version();
            return false;
        }
    } else {
        painter_.paint(camera, list.items());
    }
    const OverlayLayout layout = overlayLayout(camera);
    painter_.overPaintedAreas([&] { drawOverlay(painter_, layout, overlay); });
    drawnVersion_ = list.version();
    drawnOverlay_ = std::move(overlay);
    whole_ = false;
    return true;
}

} // namespace engine::sdl
