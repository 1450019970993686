#pragma once
// The commands that need the SDL backend: playing in a window (play_command.cpp) and
// screenshots (screenshot_command.cpp). Built only when the backend is (see
// CMakeLists.txt); otherwise main() runs no_window_commands.cpp.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/command.hpp"
#include "app/replay_script.hpp"
#include "app/session_recorder.hpp"
#include "app/trace.hpp"
#include "engine/engine.hpp"
#include "engine/services/notifications.hpp"
#include "engine/services/vibration.hpp"
#include "engine/storage/data_folder_lock.hpp"
#include "platform/sdl/window.hpp"

namespace quorbel::app {

/// Called after every frame of a session in the window with its number (from 1); false
/// ends the session. Tests push SDL events into the window through it.
using SessionHook =
    std::function<bool(engine::sdl::Window& window, engine::Engine& game, std::uint64_t frame)>;

/// A play session in a window: the engine on the chosen scene, the window and its loop,
/// and the recording and trace the command line asked for. Platforms whose frames come
/// from outside (the browser) keep one and call loop().frame(); playInWindow runs it.
class WindowSession {
public:
    /// What a platform changes of the desktop's session.
    struct Platform {
        engine::sdl::WindowOptions window;
        engine::sdl::LoopOptions loop;
        /// Where reminders show; the desktop's notifications (else the banner) when empty.
        std::function<std::unique_ptr<engine::NotificationPresenter>(engine::Engine&)>
            notifications;
        /// The device's vibration; none can vibrate when empty (the desktop).
        std::function<std::unique_ptr<engine::Vibrator>()> vibrator;
    };

    /// The session with its scene loaded, or nullptr after saying why on stderr, with the
    /// exit status in `status`. `options.dataDir` is used when the command line gave one;
    /// otherwise SDL's per-user folder.
    static std::unique_ptr<WindowSession> open(const CommandLine& cl, engine::EngineOptions options,
                                               const Platform& platform, int& status);
    /// Ends the session as finish() does.
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    [[nodiscard]] engine::Engine& game() { return *game_; }
    [[nodiscard]] engine::sdl::Window& window() { return *window_; }
    [[nodiscard]] engine::sdl::GameLoop& loop() { return *loop_; }
    /// Ends the recording and the trace with the last frame's scene (a `snapshot` line);
    /// once, later calls do nothing.
    void finish();

private:
    struct Key {};

public:
    /// Made by open() only.
    explicit WindowSession(Key) {}

private:
    std::optional<OutputTarget> scriptTarget_, traceTarget_;
    // Declared in the order they are made, so that they go in the reverse order.
    std::unique_ptr<engine::Engine> game_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<engine::sdl::GameLoop> loop_;
    std::unique_ptr<Trace> trace_;
    bool finished_ = false;
};

/// Opens the window on the chosen scene and plays until it is closed. `options.dataDir`
/// is used when the command line gave one; otherwise SDL's per-user folder. With
/// --record the session is written as a script and runs on the replay's clock (1/60 s a
/// frame, the wall clock from the frames); with --trace its trace is written. Both end with
/// the last frame's scene (a `snapshot` line). Returns the exit status.
int playInWindow(const CommandLine& cl, engine::EngineOptions options,
                 std::chrono::steady_clock::time_point startedAt,
                 const SessionHook& afterFrame = {});

/// The screenshot command: its input script read and checked, then takeScreenshot.
int screenshotCommand(const Invocation& invocation);

/// Draws a scene offscreen after some frames and writes it as a PNG. Returns the exit
/// status.
int takeScreenshot(const CommandLine& cl, engine::EngineOptions options,
                   const std::vector<ScriptCommand>& script,
                   const std::optional<std::string>& scriptScene,
                   std::optional<quorbel::daily::Date> scriptDate = std::nullopt);

} // namespace quorbel::app
