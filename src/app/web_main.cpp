// quorbel in the browser: the page passes its address's query as the command line
// (web/pre.js), the data folder is the page's IndexedDB (mounted and loaded before main
// runs), and the browser's animation frame drives the game while anything moves.
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/cli.hpp"
#include "app/window_commands.hpp"
#include "platform/web/browser_notifications.hpp"
#include "platform/web/browser_page.hpp"
#include "platform/web/browser_storage.hpp"
#include "platform/web/browser_vibrator.hpp"

namespace {

struct WebGame {
    std::unique_ptr<quorbel::app::WindowSession> session;
    std::unique_ptr<engine::web::BrowserPage> page;
};

// The game outlives main(): the browser calls its frames after main has returned.
std::unique_ptr<WebGame> game;

// The page's size in CSS pixels: the window fills it, and the game shows its 9:16 view
// inside the safe area, its backgrounds out to the page's edges.
// clang-format off
EM_JS(int, quorbel_page_width, (), { return window.innerWidth | 0; });
// clang-format on
// clang-format off
EM_JS(int, quorbel_page_height, (), { return window.innerHeight | 0; });
// clang-format on
// The page's safe-area inset at one edge (0 top, 1 right, 2 bottom, 3 left) as a share of
// the page's width or height: a hidden probe padded by index.html's --quorbel-safe-*
// properties, env(safe-area-inset-*) unless a page sets them otherwise.
// clang-format off
EM_JS(double, quorbel_safe_inset_share, (int side), {
    var probe = document.getElementById('quorbel-safe-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'quorbel-safe-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding:var(--quorbel-safe-top,0px) var(--quorbel-safe-right,0px) ' +
            'var(--quorbel-safe-bottom,0px) var(--quorbel-safe-left,0px)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var names = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    var pixels = parseFloat(style[names[side]]) || 0;
    var across = side % 2 == 0 ? window.innerHeight : window.innerWidth;
    return across > 0 ? Math.max(0, pixels) / across : 0;
});
// clang-format on
// clang-format off
EM_JS(void, quorbel_page_started, (), {
    if (Module.quorbelStarted) Module.quorbelStarted();
});
// clang-format on

} // namespace

int main(int argc, char** argv) {
    using namespace quorbel::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = parseCommandLine(args);
    if (!parsed.commandLine || parsed.commandLine->kind != CommandLine::Kind::Play) {
        std::cerr << "quorbel: "
                  << (parsed.commandLine ? "the page plays the game; other commands run natively"
                                         : parsed.error)
                  << '\n';
        return 2;
    }
    const CommandLine& cl = *parsed.commandLine;
    engine::EngineOptions options;
    options.assetsDir = "/assets";
    options.dataDir = cl.global.dataDir.value_or("/data");
    options.seed = cl.global.seed;
    CommandLine forPage = cl;
    forPage.global.dataDir = options.dataDir; // not SDL's folder, which is not kept

    engine::web::keepWritesInIndexedDb();
    WindowSession::Platform platform;
    platform.window.width = quorbel_page_width();
    platform.window.height = quorbel_page_height();
    platform.loop.useDataFolderCache = false;
    platform.loop.safeInsets = [](engine::Screen screen) {
        const auto inset = [](int side, int length) {
            return static_cast<int>(std::lround(quorbel_safe_inset_share(side) * length));
        };
        return engine::SafeInsets{inset(0, screen.height), inset(1, screen.width),
                                  inset(2, screen.height), inset(3, screen.width)};
    };
    platform.notifications = [](engine::Engine& e) {
        return std::make_unique<engine::web::BrowserNotificationPresenter>(e.log());
    };
    platform.vibrator = [] { return std::make_unique<engine::web::BrowserVibrator>(); };
    int status = 1;
    game = std::make_unique<WebGame>();
    game->session = WindowSession::open(forPage, options, platform, status);
    if (!game->session) return status;
    // A recording counts frames, so it steps every one; otherwise a still screen sleeps.
    game->page = std::make_unique<engine::web::BrowserPage>(
        game->session->window(), game->session->loop(), game->session->game(),
        /*stepEveryFrame=*/cl.play.record.has_value());
    game->page->run([] {
        if (game->session->loop().frame()) return true;
        game->session->finish();
        return false;
    });
    quorbel_page_started();
    return 0;
}

// The page asks for the recording and trace to be ended, to hand them over (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void quorbel_finish_session() {
    if (game && game->session) game->session->finish();
}
