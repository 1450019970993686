// `quorbel run SCENE [--frames N]`: a scene of the build list for some frames, headless.
#include <iostream>

#include "app/command.hpp"

namespace quorbel::app {

int runCommand(const Invocation& invocation) {
    const RunCommand& run = invocation.commandLine.run;
    HeadlessGame game(invocation.options);
    int status = 1;
    if (!startScene(game.engine, run.scene, status)) return status;
    const auto ran = runFrames(game, run.scene, run.frames, status);
    if (!ran) return status;
    std::cout << "ran " << *ran << " frames of \"" << run.scene << "\"\n";
    return 0;
}

} // namespace quorbel::app
