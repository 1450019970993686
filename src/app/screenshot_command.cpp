// `quorbel screenshot FILE.png [--scene NAME] [--frames N] [--scale 1|2] [--script SCRIPT]`:
// a scene drawn offscreen after some frames (after an input script, when given).
#include <iostream>
#include <memory>

#include "app/command.hpp"
#include "app/data_folder_guard.hpp"
#include "app/replay.hpp"
#include "app/window_commands.hpp"
#include "engine/scene/assets.hpp"
#include "game/game_types.hpp"
#include "game/menus/DailyClock.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sdl/offscreen.hpp"

namespace quorbel::app {

int screenshotCommand(const Invocation& invocation) {
    const CommandLine& cl = invocation.commandLine;
    engine::EngineOptions options = invocation.options;
    if (cl.screenshot.script.empty()) return takeScreenshot(cl, std::move(options), {}, {});
    const std::optional<ScriptParse> script = readInputScript(cl.screenshot.script);
    if (!script) return kUsageError;
    // The command line's seed and scene go before the script's own.
    if (!options.seed) options.seed = script->seed;
    return takeScreenshot(cl, std::move(options), script->commands, script->scene, script->date);
}

int takeScreenshot(const CommandLine& cl, engine::EngineOptions options,
                   const std::vector<ScriptCommand>& script,
                   const std::optional<std::string>& scriptScene,
                   std::optional<quorbel::daily::Date> scriptDate) {
    options.platform = engine::headlessServices();
    engine::Engine game(options, quorbel::gameRegistry());
    // A picture is the same on every day: the daily puzzle's day is the script's, or the
    // replay clock's first day.
    game.system<quorbel::DailyClock>().setDate(scriptDate.value_or(kReplayDay));
    const ScreenshotCommand& shot = cl.screenshot;
    const std::string asked = shot.scene.empty() ? scriptScene.value_or("") : shot.scene;
    const std::string scene = chooseScene(game, asked);
    if (scene.empty()) return asked.empty() ? 1 : kUsageError;
    if (lockDataFolder(game, std::cerr) != engine::DataFolderLock::Outcome::Held)
        return kDataFolderRefused;
    if (!game.loadSceneNow(scene)) return 1;
    if (!script.empty()) {
        useReplayClock(game, scriptDate);
        if (const int status = playScript(game, script, shot.script, nullptr, std::cerr))
            return status;
    }
    const engine::Screen size{540 * shot.scale, 960 * shot.scale};
    if (const auto error = engine::sdl::screenshot(game, size, shot.frames, shot.file)) {
        std::cerr << "quorbel: cannot write " << shot.file.string() << ": " << *error << '\n';
        return 1;
    }
    std::cout << "wrote " << shot.file.string() << " (" << size.width << " x " << size.height
              << " pixels, \"" << scene << "\" after " << shot.frames << " frames)\n";
    return 0;
}

} // namespace quorbel::app
