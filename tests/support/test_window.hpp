#pragma once
// A real SDL window for the tests that drive the window's loop: SDL's software renderer,
// on the display when there is one (DISPLAY, e.g. Xvfb, or Wayland) and on SDL's offscreen
// driver otherwise. Null, with the reason in `why`, where neither works.
#ifdef QUORBEL_HAVE_SDL
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/window.hpp"

namespace testing_support {

inline std::unique_ptr<engine::sdl::Window> openTestWindow(std::string& why) {
    engine::sdl::WindowOptions options;
    options.renderer = engine::sdl::RendererKind::Software;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        options.videoDriver = "offscreen";
    return engine::sdl::Window::open(options, why);
}

} // namespace testing_support
#endif
