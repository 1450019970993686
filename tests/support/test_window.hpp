#pragma once
// A real SDL window for the tests that drive the window's loop: SDL's software renderer,
// on the display when there is one that opens (DISPLAY, e.g. Xvfb, or Wayland) and on
// SDL's offscreen driver otherwise. Null, with the reason in `why`, where neither works.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#ifdef QUORBEL_HAVE_SDL
#include "platform/sdl/window.hpp"
#endif

namespace testing_support {

#ifdef QUORBEL_HAVE_SDL

/// The video driver of the tests' windows: SDL's own choice where a display is set and a
/// window opens on it, else SDL's offscreen driver (no display, or one that cannot be
/// reached: a DISPLAY left from a closed session). Tried once per process.
inline const std::string& testVideoDriver() {
    static const std::string driver = [] {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            return std::string("offscreen");
        engine::sdl::WindowOptions options;
        options.renderer = engine::sdl::RendererKind::Software;
        std::string why;
        return engine::sdl::Window::open(options, why) ? std::string() : std::string("offscreen");
    }();
    return driver;
}

inline std::unique_ptr<engine::sdl::Window> openTestWindow(std::string& why) {
    engine::sdl::WindowOptions options;
    options.renderer = engine::sdl::RendererKind::Software;
    options.videoDriver = testVideoDriver();
    return engine::sdl::Window::open(options, why);
}
#endif

/// A fixture whose every test has such a window, opened after the fixture's own set-up;
/// the test is skipped where none opens or the SDL back end is not built.
template <class Base> class WithTestWindow : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
#ifndef QUORBEL_HAVE_SDL
        GTEST_SKIP() << "built without the SDL backend";
#else
        std::string why;
        window = openTestWindow(why);
        if (!window) GTEST_SKIP() << "no display and no offscreen video driver: " << why;
#endif
    }
#ifdef QUORBEL_HAVE_SDL
    std::unique_ptr<engine::sdl::Window> window;
#endif
};

} // namespace testing_support
