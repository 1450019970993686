#pragma once
// The game in a window: SDL video, a portrait window drawn at its full drawable size
// (high-DPI aware), the engine's frame at 60 Hz, pointer and keys, sound and the URL
// opener of the platform.
//
//   std::string error;
//   auto window = engine::sdl::Window::open({}, error);   // before the engine: fails fast
//   engine::Engine game(...);
//   engine::sdl::GameLoop loop(*window, game);             // installs the SDL backends
//   loop.run();                                            // until the window closes
//
// The loop keeps its own clock (see frame_pacer.hpp) and sleeps between frames instead
// of waiting on vsync. It draws and presents only when the draw list changed, the overlay
// changed, or the window was exposed or resized; with the software renderer, only the
// areas where something changed are painted and presented (frame_drawer.hpp). Once frames change
// nothing (idle_gate.hpp) it waits on SDL's event queue until input comes or the engine has work
// due, at most a quarter of a second, instead of stepping at 60 Hz.
//
// With LoopOptions::fixedFrameTime every frame advances the engine by that much whatever
// the wall clock did (a recorded session replays frame for frame), and with
// LoopOptions::input the loop's input goes through a feed of the caller's (a recorder).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/input.hpp"
#include "engine/engine.hpp"
#include "engine/input_feed.hpp"
#include "engine/ui/camera.hpp"

namespace engine {
class MixerDevice;
}

namespace engine::sdl {

/// Automatic: the accelerated renderer unless it would be OpenGL drawn by the processor
/// (renderer_choice.hpp), then the software one. Accelerated: that one whatever it is.
enum class RendererKind { Automatic, Accelerated, Software };

struct WindowOptions {
    int width = 540; ///< in window points; the drawable may have more pixels
    int height = 960;
    RendererKind renderer = RendererKind::Automatic;
    std::string title = "Quorbel";
    /// An SDL video driver to use ("x11", "offscreen", ...); SDL's choice when empty.
    std::string videoDriver;
    /// Where the automatic choice looks for GPU devices.
    std::string gpuDevices = "/dev/dri";
};

class Window {
public:
    /// Opens the window and its renderer: accelerated with vsync (unless the automatic
    /// choice finds it would be software OpenGL), falling back to software. nullptr with SDL's
    /// reason in `error` when there is no display.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size in pixels the game is drawn at.
    [[nodiscard]] Screen drawableSize() const;
    /// The renderer SDL gave ("software", "opengl", ...).
    [[nodiscard]] const std::string& rendererName() const;
    [[nodiscard]] bool isSoftware() const;
    /// Why the software renderer runs when the accelerated one was not refused by SDL
    /// ("the accelerated one is software OpenGL: llvmpipe ..."); empty otherwise.
    [[nodiscard]] const std::string& rendererReason() const;
    [[nodiscard]] std::string videoDriver() const;

    // Real SDL events into the window's queue, as the system would deliver them; the
    // loop handles them at its next frame. Points are in drawable pixels.
    void pushMouseButton(bool down, Vec2 point) const;
    void pushMouseMotion(Vec2 point, bool buttonHeld) const;
    enum class Finger { Down, Motion, Up };
    void pushFinger(Finger kind, Vec2 point, std::int64_t fingerId = 1) const;
    void pushKey(Key key, bool down) const;
    /// The device's back button (SDL_SCANCODE_AC_BACK).
    void pushBackButton(bool down) const;
    void pushQuit() const;
    /// Resizes the window (in window points) as a player dragging its edge would; the loop
    /// takes the new size at its next frame.
    void resize(int width, int height) const;

private:
    friend class GameLoop;
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct LoopStats {
    std::uint64_t frames = 0;   ///< engine frames stepped
    std::uint64_t presents = 0; ///< frames drawn and presented
    /// Pixels presented in all: each present's changed areas, or its whole output.
    std::uint64_t presentedPixels = 0;
    std::uint64_t wakeups = 0; ///< times the loop woke from its sleep
    std::uint64_t waits = 0;   ///< of those, waits for input while nothing changed
    double seconds = 0;        ///< from the start of run() to its end
};

struct LoopOptions {
    /// Where the input taken from SDL goes; the engine's own systems when null. Not
    /// owned: it outlives the loop.
    InputFeed* input = nullptr;
    /// Engine time a frame takes, whatever the wall clock did; the real time when empty.
    std::optional<double> fixedFrameTime;
    /// Frames follow each other without the 60 Hz sleep between them (tests, benchmarks).
    bool unpaced = false;
    /// Large sprites, long sounds and the fonts found are kept in the data folder's cache/
    /// between runs; false: nothing of the cache is read or written (a game refused
    /// because another one holds the folder).
    bool useDataFolderCache = true;
    /// The edges of a screen of the given pixels that a notch, rounded corners or a system
    /// bar may hide, in those pixels (the page's safe area); none when empty.
    std::function<SafeInsets(Screen)> safeInsets;
};

class GameLoop {
public:
    /// Called after each frame with its number (from 1); false ends the run.
    using FrameHook = std::function<bool(std::uint64_t frame)>;

    /// Tells the engine the window's size and installs the SDL backends: sound
    /// through the engine's mixer on SDL's audio device (the headless device stays when there is no
    /// sound output), the SDL URL opener. The engine's draw list is made here.
    GameLoop(Window& window, Engine& engine, LoopOptions options = {});
    /// Puts the headless sound device and URL opener back.
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// Runs frames until the window is closed, the game quits, `maxFrames` ran or the
    /// hook says stop. `onFirstPresent` is called once, right after the first frame is
    /// on screen.
    LoopStats run(std::optional<std::uint64_t> maxFrames = std::nullopt,
                  const FrameHook& afterFrame = {},
                  const std::function<void()>& onFirstPresent = {});

    /// One frame: the events, the engine's step, the drawing and presenting when something
    /// changed, the hook. False when the run is to end (the window closed, the game quit, the
    /// hook said stop). For platforms whose frames are driven from outside (the browser's
    /// animation frame); run() calls it on its own clock.
    bool frame(const FrameHook& afterFrame = {}, const std::function<void()>& onFirstPresent = {});
    /// Everything frame() did since the loop was made.
    [[nodiscard]] const LoopStats& stats() const;

    /// The mixer device when sound plays through SDL's audio, else nullptr.
    [[nodiscard]] MixerDevice* mixer() const;
    /// Why there is no mixer device; empty when there is one.
    [[nodiscard]] const std::string& noSoundReason() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// SDL's per-user folder for the game's saved data (created if need be), or nullopt.
std::optional<std::filesystem::path> prefPath();

} // namespace engine::sdl
