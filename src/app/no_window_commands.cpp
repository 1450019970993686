// The window's two commands in a build without SDL: the game runs its first scene headless
// for a while instead of in a window, and a screenshot is refused.
#include <iostream>

#include "app/command.hpp"
#include "engine/core/terminal_text.hpp"
#include "engine/scene/assets.hpp"

namespace quorbel::app {

int playWithoutWindow(const Invocation& invocation) {
    const CommandLine& cl = invocation.commandLine;
    if (cl.play.record || cl.play.trace) {
        std::cerr << "quorbel: this build has no window to record or trace (it was built "
                     "without SDL2); `replay` traces headless\n";
        return 1;
    }
    HeadlessGame game(invocation.options);
    std::string scene;
    int frames = 0;
    try {
        const auto& buildList = game.engine.assets().buildList();
        if (buildList.empty()) return usageError("the build list has no scene");
        scene = cl.play.scene.empty() ? buildList.front() : cl.play.scene;
        if (game.engine.assets().buildIndexOf(scene) < 0)
            return usageError("no scene '" + engine::excerpt(scene) + "' in the build list");
        frames = cl.play.frames.value_or(180);
        std::cout << "quorbel: this build has no window (it was built without SDL2); "
                     "running \""
                  << scene << "\" headless for " << frames << " frames.\n";
    } catch (const engine::LoadError& e) {
        std::cerr << "quorbel: " << e.what() << '\n';
        return 1;
    }
    int status = 1;
    return runFrames(game, scene, frames, status) ? 0 : status;
}

int screenshotWithoutWindow(const Invocation& invocation) {
    const std::string& script = invocation.commandLine.screenshot.script;
    // The script is checked as the screenshot would check it.
    if (!script.empty() && !readInputScript(script)) return kUsageError;
    std::cerr << "quorbel: this build has no SDL backend, which screenshots need\n";
    return 1;
}

} // namespace quorbel::app
