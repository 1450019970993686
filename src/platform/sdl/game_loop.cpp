// The window's loop: SDL's events into the engine, the engine's frames on the loop's clock,
// drawing and presenting what changed, and waiting while nothing does (see window.hpp).
#include <chrono>
#include <cmath>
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
#include "platform/sdl/idle_gate.hpp"
#include "platform/sdl/key_map.hpp"
#include "platform/sdl/overlay.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_url_opener.hpp"
#include "platform/sdl/window.hpp"
#include "platform/sdl/window_impl.hpp"

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

} // namespace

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
        if (mixer && framesEver == 1) mixer->releaseMaking(); // the first frame is out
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
        mixer->holdMaking(); // the music waits for the first frame (see step)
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

} // namespace engine::sdl
