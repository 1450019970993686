// The window: SDL video, a portrait window and its renderer, and the events a test or a
// system pushes into its queue. Its loop is game_loop.cpp.
#include "platform/sdl/window.hpp"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/sdl/handles.hpp"
#include "platform/sdl/key_map.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/window_impl.hpp"

namespace engine::sdl {

namespace {

/// SDL's video drivers that show something, in SDL's order: without this SDL falls back
/// to its offscreen driver when there is no display, and the game would run unseen.
/// Wayland is left out where it cannot have a socket (no XDG_RUNTIME_DIR), which also
/// keeps its library from complaining on the terminal.
std::string displayDrivers() {
    std::string list;
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland) continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!options.videoDriver.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    } else if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    }
    impl->video = std::make_unique<Subsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!impl->video->ok()) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->hangup.emplace();
    RendererKind kind = options.renderer;
    if (kind == RendererKind::Automatic) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (auto why = softwareGlWithoutContext(
                driver ? driver : "", std::getenv("LIBGL_ALWAYS_SOFTWARE"), options.gpuDevices)) {
            kind = RendererKind::Software;
            impl->rendererReason = "the accelerated one would be software OpenGL: " + *why;
        }
    }
    if (!impl->createWindowAndRenderer(options, kind == RendererKind::Software)) {
        error = SDL_GetError();
        return nullptr;
    }
    if (options.renderer == RendererKind::Automatic && kind != RendererKind::Software) {
        if (auto gl = impl->softwareGlRenderer()) {
            // Made and dropped at once: a window that had an OpenGL context keeps it, so
            // the window is made again without one.
            impl->rendererReason = "the accelerated one is software OpenGL: " + *gl;
            impl->renderer.reset();
            impl->window.reset();
            if (!impl->createWindowAndRenderer(options, true)) {
                error = SDL_GetError();
                return nullptr;
            }
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer.get(), &info);
    impl->rendererName = info.name ? info.name : "";
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Screen Window::drawableSize() const {
    Screen s;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &s.width, &s.height);
    return s;
}

const std::string& Window::rendererName() const {
    return impl_->rendererName;
}
const std::string& Window::rendererReason() const {
    return impl_->rendererReason;
}
bool Window::isSoftware() const {
    return impl_->software;
}
std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void Window::pushMouseButton(bool down, Vec2 point) const {
    const Vec2 s = impl_->pixelsPerPoint();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = impl_->id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(point.x / s.x));
    e.button.y = static_cast<Sint32>(std::lround(point.y / s.y));
    SDL_PushEvent(&e);
}

void Window::pushMouseMotion(Vec2 point, bool buttonHeld) const {
    const Vec2 s = impl_->pixelsPerPoint();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = impl_->id();
    e.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(std::lround(point.x / s.x));
    e.motion.y = static_cast<Sint32>(std::lround(point.y / s.y));
    SDL_PushEvent(&e);
}

void Window::pushFinger(Finger kind, Vec2 point, std::int64_t fingerId) const {
    const Screen d = drawableSize();
    SDL_Event e{};
    e.type = kind == Finger::Down ? SDL_FINGERDOWN
             : kind == Finger::Up ? SDL_FINGERUP
                                  : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = point.x / static_cast<float>(std::max(d.width, 1));
    e.tfinger.y = point.y / static_cast<float>(std::max(d.height, 1));
    e.tfinger.pressure = kind == Finger::Up ? 0.0f : 1.0f;
    e.tfinger.windowID = impl_->id();
    SDL_PushEvent(&e);
}

void Window::pushKey(Key key, bool down) const {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = impl_->id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym = keysymOf(key);
    SDL_PushEvent(&e);
}

void Window::pushBackButton(bool down) const {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = impl_->id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

void Window::pushQuit() const {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void Window::resize(int width, int height) const {
    SDL_SetWindowSize(impl_->window.get(), width, height);
}

std::optional<std::filesystem::path> prefPath() {
    // An empty XDG_DATA_HOME means "not set" to everyone but SDL, which would make
    // "/Quorbel/Quorbel/" of it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    const SdlText path(SDL_GetPrefPath("Quorbel", "Quorbel"));
    if (!path) return std::nullopt;
    return std::filesystem::path(path.get());
}

} // namespace engine::sdl
