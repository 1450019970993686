// `quorbel replay SCRIPT [--trace FILE|-] [--scene NAME]`: an input script played headless
// on the replay's clock, optionally traced.
#include <iostream>
#include <memory>
#include <optional>

#include "app/command.hpp"
#include "app/data_folder_guard.hpp"
#include "app/replay.hpp"
#include "app/trace.hpp"

namespace quorbel::app {

int replayCommand(const Invocation& invocation) {
    const CommandLine& cl = invocation.commandLine;
    engine::EngineOptions options = invocation.options;
    // Its output is what it was asked for: the trace has the log.
    options.echoLog = false;
    const std::optional<ScriptParse> script = readInputScript(cl.replay.script);
    if (!script) return kUsageError;
    // The command line's seed and scene go before the script's own.
    if (!options.seed) options.seed = script->seed;
    HeadlessGame game(std::move(options));
    int status = 1;
    const auto start = startScene(game.engine, cl.scene ? cl.scene : script->scene, status);
    if (!start) return status;
    // From here on it plays, and so may write the data folder.
    if (!game.lockDataFolder()) return kDataFolderRefused;
    std::optional<OutputTarget> traceTarget;
    std::ostream* traceOut = nullptr;
    if (cl.replay.trace) {
        traceOut = traceTarget.emplace(*cl.replay.trace).stream();
        if (!traceOut) return usageError("cannot write the trace to " + *cl.replay.trace);
    }
    useReplayClock(game.engine, script->date);
    std::unique_ptr<Trace> trace =
        traceOut ? std::make_unique<Trace>(game.engine, *traceOut) : nullptr;
    if (!game.engine.loadSceneNow(*start)) return 1;
    status = playScript(game.engine, script->commands, cl.replay.script, trace.get(), std::cerr);
    trace.reset();
    return status;
}

} // namespace quorbel::app
