// Playing in a window: the session (engine, window, loop, recording and trace) and the
// command that runs it until the window closes.
#include "app/window_commands.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/data_folder_guard.hpp"
#include "app/replay.hpp"
#include "app/session_recorder.hpp"
#include "app/trace.hpp"
#include "engine/scene/assets.hpp"
#include "engine/services/notifications.hpp"
#include "game/game_types.hpp"
#include "game/menus/DailyClock.hpp"
#include "platform/desktop/desktop_presenter.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sdl/free_memory.hpp"
#include "platform/sdl/window.hpp"

namespace quorbel::app {

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

/// The window of a game refused its data folder (another game runs on it, or its lock
/// cannot be taken): the notice over an empty view until it is tapped away, its time is up
/// or the window is closed. No scene is loaded, so nothing is written.
int showRefused(const CommandLine& cl, engine::Engine& game,
                const engine::sdl::WindowOptions& windowOptions, std::string_view notice) {
    std::string error;
    const auto window = engine::sdl::Window::open(windowOptions, error);
    if (!window) return kDataFolderRefused;
    game.log().playerNotices().post(notice);
    engine::sdl::LoopOptions loopOptions;
    loopOptions.useDataFolderCache = false; // the folder is the other game's
    engine::sdl::GameLoop loop(*window, game, loopOptions);
    std::optional<std::uint64_t> frames;
    if (cl.play.frames) frames = static_cast<std::uint64_t>(*cl.play.frames);
    loop.run(frames,
             [&](std::uint64_t) { return game.log().playerNotices().current() != nullptr; });
    return kDataFolderRefused;
}

engine::sdl::WindowOptions windowOptionsOf(const CommandLine& cl,
                                           const WindowSession::Platform& platform) {
    engine::sdl::WindowOptions windowOptions = platform.window;
    windowOptions.renderer =
        cl.play.renderer == RendererChoice::Software      ? engine::sdl::RendererKind::Software
        : cl.play.renderer == RendererChoice::Accelerated ? engine::sdl::RendererKind::Accelerated
                                                          : engine::sdl::RendererKind::Automatic;
    return windowOptions;
}

} // namespace

std::unique_ptr<WindowSession> WindowSession::open(const CommandLine& cl,
                                                   engine::EngineOptions options,
                                                   const Platform& platform, int& status) {
    status = 1;
    // Before the engine loads anything: the splash's textures, gone by the main menu,
    // would otherwise stay resident in the heap for as long as the game runs.
    engine::sdl::returnLargeBlocksAtOnce();
    if (!cl.global.dataDir) {
        if (const auto pref = engine::sdl::prefPath()) options.dataDir = *pref;
    }
    // A recording names its seed, so one is chosen here when the command line has none.
    if (cl.play.record && !options.seed) options.seed = engine::Random::seedFromClock();
    auto s = std::make_unique<WindowSession>(Key{});
    options.platform = engine::headlessServices();
    s->game_ = std::make_unique<engine::Engine>(options, quorbel::gameRegistry());
    engine::Engine& game = *s->game_;
    const std::string scene = chooseScene(game, cl.play.scene);
    if (scene.empty()) {
        status = cl.play.scene.empty() ? 1 : kUsageError;
        return nullptr;
    }
    const engine::sdl::WindowOptions windowOptions = windowOptionsOf(cl, platform);
    if (const auto locked = lockDataFolder(game, std::cerr);
        locked != engine::DataFolderLock::Outcome::Held) {
        status =
            showRefused(cl, game, windowOptions,
                        locked == engine::DataFolderLock::Outcome::Taken ? kAlreadyRunningNotice
                                                                         : kCannotLockNotice);
        return nullptr;
    }

    std::ostream* scriptOut = nullptr;
    std::ostream* traceOut = nullptr;
    if (cl.play.record && !(scriptOut = s->scriptTarget_.emplace(*cl.play.record).stream())) {
        std::cerr << "quorbel: cannot write the script to " << *cl.play.record << '\n';
        status = kUsageError;
        return nullptr;
    }
    if (cl.play.trace && !(traceOut = s->traceTarget_.emplace(*cl.play.trace).stream())) {
        std::cerr << "quorbel: cannot write the trace to " << *cl.play.trace << '\n';
        status = kUsageError;
        return nullptr;
    }

    std::string error;
    s->window_ = engine::sdl::Window::open(windowOptions, error);
    if (!s->window_) {
        std::cerr << "quorbel: no display (" << error << "); try `quorbel run " << scene
                  << "` to run headless\n";
        return nullptr;
    }
    game.system<engine::Notifications>().setPresenter(
        platform.notifications
            ? platform.notifications(game)
            : std::make_unique<engine::DesktopNotificationPresenter>(game.log()));
    if (platform.vibrator) game.system<engine::Vibration>().setBackend(platform.vibrator());

    engine::sdl::LoopOptions loopOptions = platform.loop;
    const auto dailyDate =
        cl.play.dailyDate ? quorbel::daily::parseDate(*cl.play.dailyDate) : std::nullopt;
    if (scriptOut) {
        useReplayClock(game);
        SessionRecorder::Start start{game.random().seed(), scene,
                                     "a play session in the window, with the data folder\n" +
                                         game.dataDir().string() +
                                         "\nreplayed from the same saved data, it gives the "
                                         "same trace"};
        s->recorder_ = std::make_unique<SessionRecorder>(game, *scriptOut, start, dailyDate);
        loopOptions.input = s->recorder_.get();
        loopOptions.fixedFrameTime = engine::headless::HeadlessRunner::kFrameTime;
    }
    if (dailyDate) game.system<quorbel::DailyClock>().setDate(dailyDate);
    // The loop installs the sound device, so it comes first: the scene's sounds that
    // play on awake (the music) play through it.
    s->loop_ = std::make_unique<engine::sdl::GameLoop>(*s->window_, game, loopOptions);
    // The trace starts where a replay's does: at the scene's load.
    if (traceOut) s->trace_ = std::make_unique<Trace>(game, *traceOut);
    if (!game.loadSceneNow(scene)) return nullptr;
    status = 0;
    return s;
}

WindowSession::~WindowSession() {
    finish();
}

void WindowSession::finish() {
    if (finished_) return;
    finished_ = true;
    // Both end on the last frame's scene, so a replay's trace shows the same last state.
    if (recorder_) {
        recorder_->snapshot();
        recorder_->finish();
    }
    if (trace_) trace_->writeSnapshot();
    trace_.reset();
}

int playInWindow(const CommandLine& cl, engine::EngineOptions options,
                 std::chrono::steady_clock::time_point startedAt, const SessionHook& afterFrame) {
    int status = 1;
    const auto session = WindowSession::open(cl, std::move(options), {}, status);
    if (!session) return status;
    engine::sdl::Window& window = session->window();
    engine::Engine& game = session->game();
    const auto firstPresent = [&] {
        if (!cl.play.printStartup) return;
        const engine::Screen size = window.drawableSize();
        const std::string& why = window.rendererReason();
        // The software renderer's picture stays on the window's surface, so a frame paints
        // and presents only what changed; an accelerated renderer's buffer does not stay.
        const char* paints = window.isSoftware() ? "only what changed painted and presented"
                                                 : "every change painted and presented whole";
        std::printf("quorbel: first frame on screen %.1f ms after start (%s renderer%s%s, %d x %d "
                    "pixels; %s)\n",
                    millisecondsSince(startedAt), window.rendererName().c_str(),
                    why.empty() ? "" : ": ", why.c_str(), size.width, size.height, paints);
        std::fflush(stdout);
    };
    std::optional<std::uint64_t> frames;
    if (cl.play.frames) frames = static_cast<std::uint64_t>(*cl.play.frames);
    engine::sdl::GameLoop::FrameHook hook;
    if (afterFrame) hook = [&](std::uint64_t frame) { return afterFrame(window, game, frame); };
    const engine::sdl::LoopStats stats = session->loop().run(frames, hook, firstPresent);
    session->finish();
    if (cl.play.printStartup) {
        const double perSecond =
            stats.seconds > 0 ? static_cast<double>(stats.wakeups) / stats.seconds : 0;
        const engine::Screen size = window.drawableSize();
        const double whole = static_cast<double>(stats.presents) * size.width * size.height;
        const double share =
            whole > 0 ? 100.0 * static_cast<double>(stats.presentedPixels) / whole : 0;
        std::printf("quorbel: %llu frames, %llu presented (%.1f %% of their pixels), %llu wake-ups "
                    "in %.2f s (%.1f per second)\n",
                    static_cast<unsigned long long>(stats.frames),
                    static_cast<unsigned long long>(stats.presents), share,
                    static_cast<unsigned long long>(stats.wakeups), stats.seconds, perSecond);
    }
    return 0;
}

} // namespace quorbel::app
