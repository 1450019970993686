#include "platform/sdl/window.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/mixer_device.hpp"
#include "engine/scene/assets.hpp"
#include "engine/ui/draw_list.hpp"
#include "platform/sdl/frame_drawer.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/free_memory.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/idle_gate.hpp"
#include "platform/sdl/overlay.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_url_opener.hpp"

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

std::optional<Key> keyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key.sym - SDLK_a));
    switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    default:
        return std::nullopt;
    }
}

SDL_Keysym keysymOf(Key key) {
    SDL_Keysym k{};
    const int i = static_cast<int>(key);
    if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z)) {
        const int letter = i - static_cast<int>(Key::A);
        k.sym = SDLK_a + letter;
        k.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + letter);
    } else if (key == Key::Escape) {
        k.sym = SDLK_ESCAPE;
        k.scancode = SDL_SCANCODE_ESCAPE;
    } else if (key == Key::Space) {
        k.sym = SDLK_SPACE;
        k.scancode = SDL_SCANCODE_SPACE;
    } else {
        k.sym = SDLK_RETURN;
        k.scancode = SDL_SCANCODE_RETURN;
    }
    return k;
}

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

// --- Window --------------------------------------------------------------------------

struct Window::Impl {
    std::unique_ptr<Subsystem> video;
    WindowPtr window;
    RendererPtr renderer;
    std::string rendererName;
    std::string rendererReason;
    bool software = false;

    /// Drawable pixels per window point, both ways.
    [[nodiscard]] Vec2 pixelsPerPoint() const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &dw, &dh);
        return {static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                static_cast<float>(dh) / static_cast<float>(std::max(wh, 1))};
    }
    [[nodiscard]] Uint32 id() const { return SDL_GetWindowID(window.get()); }

    /// The window and a renderer: the accelerated one with vsync unless `softwareOnly`, SDL's
    /// software one when that is refused. False with SDL's reason in SDL_GetError().
    bool createWindowAndRenderer(const WindowOptions& options, bool softwareOnly) {
        if (!createWindowAndRenderer(options, softwareOnly, SDL_WINDOW_ALLOW_HIGHDPI)) return false;
        if (!softwarePictureSmallerThanWindow()) return true;
        // SDL's software renderer draws a surface of the window's size in points, where the
        // window may have more pixels (a browser's canvas at the screen's pixel ratio, when
        // the browser gives no WebGL): the picture would fill only its top-left part while
        // touches span the whole. Such a window is made again at one pixel a point.
        renderer.reset();
        window.reset();
        return createWindowAndRenderer(options, true, 0);
    }

    bool createWindowAndRenderer(const WindowOptions& options, bool softwareOnly,
                                 Uint32 densityFlag) {
        // Without this the software renderer under X11 draws through an OpenGL context it
        // makes behind our back: tens of megabytes and a slower start for nothing.
        if (softwareOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | densityFlag));
        if (!window) return false;
        SDL_SetWindowMinimumSize(window.get(), 90, 160);
        if (!softwareOnly)
            renderer.reset(SDL_CreateRenderer(
                window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        return renderer != nullptr;
    }

    /// Whether the renderer is SDL's software one and draws fewer pixels than the window has.
    [[nodiscard]] bool softwarePictureSmallerThanWindow() const {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer.get(), &info) != 0 ||
            (info.flags & SDL_RENDERER_SOFTWARE) == 0)
            return false;
        int pictureWidth = 0, pictureHeight = 0, windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer.get(), &pictureWidth, &pictureHeight);
        SDL_GL_GetDrawableSize(window.get(), &windowWidth, &windowHeight);
        return pictureWidth < windowWidth || pictureHeight < windowHeight;
    }

    /// The GL_RENDERER string when the renderer is OpenGL drawn by the processor.
    [[nodiscard]] std::optional<std::string> softwareGlRenderer() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        const std::string_view name = info.name ? info.name : "";
        if (!name.starts_with("opengl")) return std::nullopt;
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (!text) return std::nullopt;
        std::string gl(reinterpret_cast<const char*>(text));
        if (!isSoftwareRasterizer(gl)) return std::nullopt;
        return gl;
    }
};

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

// --- GameLoop ------------------------------------------------------------------------

struct GameLoop::Impl {
    Window::Impl& window;
    Engine& engine;
    LoopOptions options;
    InputFeed ownFeed;
    InputFeed& feed;
    Painter painter;
    FrameDrawer drawer;
    OverlayInput overlayInput;
    MixerDevice* mixer = nullptr; // owned by the engine's audio system
    std::string noSound;

    // Who has the pointer: nobody, the game or the overlay.
    enum class Owner { None, Game, Overlay } owner = Owner::None;
    bool mouseDown = false;
    std::optional<SDL_FingerID> finger;
    Vec2 pointScale{1, 1};

    std::uint64_t framesEver = 0; ///< across runs, for the painter's texture ages
    LoopStats stats;              ///< what frame() did, for loops driven from outside
    std::optional<double> last;   ///< when frame()'s last frame began, in seconds

    Impl(Window::Impl& w, Engine& e, const LoopOptions& o)
        : window(w), engine(e), options(o), ownFeed(e), feed(o.input ? *o.input : ownFeed),
          painter(*w.renderer, e.assets().root(), e.log(), cacheFolder(e, o)), drawer(e, painter),
          overlayInput(e, feed) {
        // The software renderer draws on the window's surface, which keeps its pixels from
        // one present to the next: a paint need only draw and present what changed.
        if (w.software) {
            if (const SDL_Surface* surface = SDL_GetWindowSurface(w.window.get()))
                painter.keepUnchangedItemsIn(surface->format->format);
            painter.paintChangedAreasOnly();
        }
    }

    /// Large sprites rasterised and long sounds synthesised in one run are read back in the
    /// next from the data folder.
    static std::optional<std::filesystem::path> cacheFolder(const Engine& e, const LoopOptions& o) {
        if (e.dataDir().empty() || !o.useDataFolderCache) return std::nullopt;
        return e.dataDir() / "cache";
    }

    void updateScreen() {
        Screen s;
        SDL_GetRendererOutputSize(window.renderer.get(), &s.width, &s.height);
        if (options.safeInsets) s.safe = options.safeInsets(s);
        feed.setScreen(s);
        pointScale = window.pixelsPerPoint();
        drawer.invalidate();
    }

    Vec2 fromWindow(Sint32 x, Sint32 y) const {
        return {static_cast<float>(x) * pointScale.x, static_cast<float>(y) * pointScale.y};
    }
    Vec2 fromFinger(float x, float y) const {
        const Screen s = engine.system<Display>().camera().screen();
        return {x * static_cast<float>(s.width), y * static_cast<float>(s.height)};
    }

    void press(Vec2 at) {
        if (overlayInput.press(at)) {
            owner = Owner::Overlay;
        } else {
            owner = Owner::Game;
            feed.press(at);
        }
    }
    void move(Vec2 at) {
        if (owner == Owner::Game) feed.move(at);
    }
    void release(Vec2 at) {
        if (owner == Owner::Overlay) overlayInput.release(at);
        if (owner == Owner::Game) feed.release(at);
        owner = Owner::None;
    }

    /// False when the window is to close.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
            // A desktop window's nearest thing to a phone app going to the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.wentToBackground.raise();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                drawer.invalidate();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.wentToBackground.raise();
            break;
        case SDL_RENDER_TARGETS_RESET:
            painter.forgetKeptPicture();
            drawer.invalidate();
            break;
        case SDL_RENDER_DEVICE_RESET:
            painter.resetCaches();
            drawer.invalidate();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as fingers; SDL's mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown || finger) break;
            mouseDown = true;
            press(fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            move(fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown) break;
            mouseDown = false;
            release(fromWindow(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (mouseDown || finger) break; // one pointer: later fingers are ignored
            finger = e.tfinger.fingerId;
            press(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger == e.tfinger.fingerId) move(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger != e.tfinger.fingerId) break;
            finger.reset();
            release(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (const auto key = keyOf(e.key.keysym)) feed.key(*key, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
        return true;
    }

    /// One frame of the game, however the loop is driven: the engine stepped by
    /// `elapsed` seconds (or the fixed frame time), the mixer told, the picture drawn and
    /// presented when something changed; true when it was presented.
    bool step(double elapsed, LoopStats& counts) {
        engine.frame(options.fixedFrameTime.value_or(elapsed));
        ++counts.frames;
        if (mixer) mixer->update();
        painter.setFrame(++framesEver);
        const bool presented = presentIfNeeded(counts);
        if (presented) ++counts.presents;
        // A resizing sprite drawn from a scaled stand-in is painted again until the size
        // it stays at has its exact rasterisation, so a screen never goes still blurred.
        if (painter.showsStandIn()) drawer.again();
        painter.releaseUnused();
        return presented;
    }

    /// Draws and presents when something changed; true when it did.
    bool presentIfNeeded(LoopStats& counts) {
        if (!drawer.draw()) return false;
        if (painter.paintedWhole() || !window.software) {
            SDL_RenderPresent(window.renderer.get());
            counts.presentedPixels += pixelsOf(painter.paintedAreas());
            return true;
        }
        // The software renderer's picture is the window's surface: only what was painted
        // goes to the screen.
        SDL_RenderFlush(window.renderer.get());
        const std::span<const SDL_Rect> areas = painter.paintedAreas();
        if (SDL_UpdateWindowSurfaceRects(window.window.get(), areas.data(),
                                         static_cast<int>(areas.size())) != 0) {
            engine.log().debug(std::string("present of the changed areas failed: ") +
                               SDL_GetError() + "; the next frame presents the whole window");
            painter.forgetKeptPicture();
            drawer.invalidate();
        }
        counts.presentedPixels += pixelsOf(areas);
        return true;
    }

    static std::uint64_t pixelsOf(std::span<const SDL_Rect> areas) {
        std::uint64_t sum = 0;
        for (const SDL_Rect& a : areas)
            sum += static_cast<std::uint64_t>(a.w) * static_cast<std::uint64_t>(a.h);
        return sum;
    }
};

GameLoop::GameLoop(Window& window, Engine& engine, LoopOptions options)
    : impl_(std::make_unique<Impl>(*window.impl_, engine, options)) {
    engine.system<DrawList>();
    impl_->updateScreen();
    std::string why;
    if (auto mixer = openSdlAudio(engine.assets().root(), Impl::cacheFolder(engine, options),
                                  engine.log(), why)) {
        impl_->mixer = mixer.get();
        engine.system<AudioSystem>().setDevice(std::move(mixer));
    } else {
        impl_->noSound = why.empty() ? "no sound output" : why;
        engine.log().debug("sound: none (" + impl_->noSound + "); sounds are only recorded");
    }
    engine.system<UrlOpener>().setBackend(std::make_unique<SdlUrlOpener>(engine.log()));
}

GameLoop::~GameLoop() {
    Engine& engine = impl_->engine;
    AudioSystem& audio = engine.system<AudioSystem>();
    if (impl_->mixer && &audio.device() == impl_->mixer) audio.setDevice(nullptr);
    engine.system<UrlOpener>().setBackend(engine.platform().makeUrlOpener());
}

MixerDevice* GameLoop::mixer() const {
    return impl_->mixer;
}
const std::string& GameLoop::noSoundReason() const {
    return impl_->noSound;
}

bool GameLoop::frame(const FrameHook& afterFrame, const std::function<void()>& onFirstPresent) {
    Impl& im = *impl_;
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!im.handle(event)) running = false;
    if (!running) return false;

    const double now = seconds(Clock::now());
    if (!im.last) im.last = now;
    const bool presented = im.step(now - *im.last, im.stats);
    im.last = now;
    if (presented && im.stats.presents == 1 && onFirstPresent) onFirstPresent();
    if (im.engine.quitRequested()) running = false;
    if (afterFrame && !afterFrame(im.stats.frames)) running = false;
    return running;
}

const LoopStats& GameLoop::stats() const {
    return impl_->stats;
}

LoopStats GameLoop::run(std::optional<std::uint64_t> maxFrames, const FrameHook& afterFrame,
                        const std::function<void()>& onFirstPresent) {
    Impl& im = *impl_;
    LoopStats stats;
    const Clock::time_point begin = Clock::now();
    FramePacer pacer(1.0 / 60.0);
    pacer.start(seconds(begin));
    double last = seconds(begin);
    bool running = true;
    // Sleeping between frames while nothing changes needs the wall clock: a fixed frame
    // time (a recorded session) and unpaced runs step every frame.
    const bool mayWait = !im.options.fixedFrameTime && !im.options.unpaced;
    IdleGate idle;
    bool settled = false;           // waited since the last frame that changed something
    std::optional<SDL_Event> woken; // the input that ended a wait
    while (running) {
        bool input = false;
        SDL_Event event;
        if (woken) {
            input = true;
            if (!im.handle(*woken)) running = false;
            woken.reset();
        }
        while (SDL_PollEvent(&event)) {
            input = true;
            if (!im.handle(event)) running = false;
        }
        if (!running) break;
        const std::uint64_t listBefore = im.engine.system<DrawList>().version();

        const double now = seconds(Clock::now());
        const bool presented = im.step(now - last, stats);
        last = now;
        if (presented && stats.presents == 1 && onFirstPresent) onFirstPresent();
        const bool quiet = !input && !presented && !im.drawer.pending() &&
                           im.engine.system<DrawList>().version() == listBefore &&
                           !(im.mixer && im.mixer->making());
        idle.frameEnded(quiet);
        if (!quiet) settled = false;
        if (im.engine.quitRequested()) running = false;
        if (afterFrame && !afterFrame(stats.frames)) running = false;
        if (maxFrames && stats.frames >= *maxFrames) running = false;
        if (!running) break;
        if (im.options.unpaced) continue;

        if (const double wait =
                mayWait ? idle.waitFor(im.engine.secondsUntilWork(), pacer.period()) : 0;
            wait > 0) {
            if (!std::exchange(settled, true) && im.painter.releaseAllButShown() > 0)
                returnFreeMemoryToSystem(); // what other screens left, while this one is still
            const int ms = static_cast<int>(std::ceil(wait * 1000));
            if (SDL_WaitEventTimeout(&event, ms) == 1) woken = event;
            ++stats.wakeups;
            ++stats.waits;
            // The next frame at once, then on the grid again.
            pacer.start(seconds(Clock::now()) - pacer.period());
            continue;
        }
        const double wake = pacer.wakeTime(seconds(Clock::now()));
        std::this_thread::sleep_until(Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wake))));
        ++stats.wakeups;
    }
    stats.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return stats;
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
