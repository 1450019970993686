// The command line parser on arbitrary arguments: the input is the argument list with a NUL
// byte after each argument. A command line gives a parsed command or an error, never both,
// never neither, and never throws. What it accepts keeps the documented limits, and the
// command written back out as arguments parses to the very same command.
#include "fuzz_support.hpp"

#include "app/cli.hpp"
#include "game/menus/DailyRecord.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using quorbel::app::CommandLine;
using quorbel::app::ParseOutcome;
using quorbel::app::RendererChoice;
using Kind = CommandLine::Kind;

namespace {

// A NUL ends an argument, so two in a row give an empty one: a, NUL, NUL, b becomes "a", "", "b".
// A last argument without its NUL still counts, and empty input gives no arguments.
std::vector<std::string> argumentsOf(std::string_view bytes) {
    std::vector<std::string> args;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Without a further NUL, find returns npos and min brings it down to the size; at then
        // passes the end and the loop stops.
        const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
        args.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return args;
}

ParseOutcome parse(const std::vector<std::string>& args, std::string_view step) {
    return fuzz::noThrow(step, [&] { return quorbel::app::parseCommandLine(args); });
}

// Name and value go in as two separate arguments, so a value with spaces needs no quoting.
void option(std::vector<std::string>& args, const char* name, const std::string& value) {
    args.emplace_back(name);
    args.push_back(value);
}

/// The arguments that ask for `cl`, options in a fixed order.
std::vector<std::string> argumentsFor(const CommandLine& cl) {
    std::vector<std::string> args;
    const auto& g = cl.global;
    if (g.dataDir) option(args, "--data-dir", g.dataDir->string());
    if (g.assetsDir) option(args, "--assets", g.assetsDir->string());
    if (g.seed) option(args, "--seed", std::to_string(*g.seed));
    if (g.dev) args.emplace_back("--dev");
    const auto scene = [&](const std::string& name) {
        if (!name.empty()) option(args, "--scene", name);
    };
    switch (cl.kind) {
    case Kind::Help:
        args.emplace_back("--help");
        break;
    case Kind::Version:
        args.emplace_back("--version");
        break;
    case Kind::Play:
        scene(cl.play.scene);
        option(args, "--renderer",
               cl.play.renderer == RendererChoice::Software ? "software" : "accelerated");
        if (cl.play.frames) option(args, "--frames", std::to_string(*cl.play.frames));
        if (cl.play.printStartup) args.emplace_back("--print-startup");
        if (cl.play.record) option(args, "--record", *cl.play.record);
        if (cl.play.trace) option(args, "--trace", *cl.play.trace);
        break;
    case Kind::Run:
        args.emplace_back("run");
        args.push_back(cl.run.scene);
        option(args, "--frames", std::to_string(cl.run.frames));
        break;
    case Kind::Screenshot:
        args.emplace_back("screenshot");
        args.push_back(cl.screenshot.file.string());
        scene(cl.screenshot.scene);
        option(args, "--frames", std::to_string(cl.screenshot.frames));
        option(args, "--scale", std::to_string(cl.screenshot.scale));
        break;
    case Kind::Replay:
        args.emplace_back("replay");
        args.push_back(cl.replay.script);
        if (cl.replay.trace) option(args, "--trace", *cl.replay.trace);
        if (cl.scene) option(args, "--scene", *cl.scene);
        break;
    case Kind::Autoplay:
        args.emplace_back("autoplay");
        args.push_back(std::to_string(cl.autoplay.games));
        if (cl.autoplay.record) option(args, "--record", *cl.autoplay.record);
        if (cl.scene) option(args, "--scene", *cl.scene);
        break;
    case Kind::Saves:
        args.emplace_back("saves");
        break;
    case Kind::Reminders:
        args.emplace_back("reminders");
        break;
    case Kind::Export:
    case Kind::Import:
        args.emplace_back(cl.kind == Kind::Export ? "export" : "import");
        args.push_back(cl.progressFile.file);
        if (cl.progressFile.yes) args.emplace_back("--yes");
        if (cl.progressFile.acceptLoss) args.emplace_back("--accept-loss");
        break;
    case Kind::Daily:
        args.emplace_back("daily");
        if (cl.daily.replay) option(args, "--replay", *cl.daily.replay);
        if (cl.daily.date) option(args, "--date", *cl.daily.date);
        option(args, "--renderer",
               cl.play.renderer == RendererChoice::Software ? "software" : "accelerated");
        if (cl.play.frames) option(args, "--frames", std::to_string(*cl.play.frames));
        if (cl.play.trace) option(args, "--trace", *cl.play.trace);
        break;
    }
    return args;
}

void checkLimits(const CommandLine& cl) {
    const auto named = [](const std::string& text) { return !text.empty(); };
    switch (cl.kind) {
    case Kind::Play:
        if (cl.play.frames && *cl.play.frames <= 0) fuzz::finding("play: frames not above 0");
        if ((cl.play.record && !named(*cl.play.record)) ||
            (cl.play.trace && !named(*cl.play.trace)))
            fuzz::finding("play: an empty record or trace name");
        break;
    case Kind::Run:
        if (!named(cl.run.scene) || cl.run.frames <= 0) fuzz::finding("run: no scene or frames");
        break;
    case Kind::Screenshot: {
        std::string extension = cl.screenshot.file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".png") fuzz::finding("screenshot: a file that is not .png");
        if (cl.screenshot.frames <= 0 || (cl.screenshot.scale != 1 && cl.screenshot.scale != 2))
            fuzz::finding("screenshot: frames or scale out of range");
        break;
    }
    case Kind::Replay:
        if (!named(cl.replay.script) || (cl.replay.trace && !named(*cl.replay.trace)))
            fuzz::finding("replay: an empty script or trace name");
        break;
    case Kind::Autoplay:
        if (cl.autoplay.games < 1 || cl.autoplay.games > 100000)
            fuzz::finding("autoplay: games outside 1 to 100000");
        if (cl.autoplay.record && (cl.autoplay.games != 1 || !named(*cl.autoplay.record)))
            fuzz::finding("autoplay: a record of more than one game, or to no file");
        break;
    case Kind::Export:
    case Kind::Import:
        if (!named(cl.progressFile.file)) fuzz::finding("export or import: no progress file");
        if (cl.kind == Kind::Export && (cl.progressFile.yes || cl.progressFile.acceptLoss))
            fuzz::finding("export: an import's confirmation");
        break;
    case Kind::Daily:
        if (cl.play.frames && *cl.play.frames <= 0) fuzz::finding("daily: frames not above 0");
        if (cl.daily.date && !quorbel::daily::parseDate(*cl.daily.date))
            fuzz::finding("daily: a date that is no day");
        if ((cl.daily.replay && !named(*cl.daily.replay)) ||
            (cl.play.trace && !named(*cl.play.trace)))
            fuzz::finding("daily: an empty replay or trace name");
        break;
    case Kind::Saves:
    case Kind::Reminders:
    case Kind::Help:
    case Kind::Version:
        break;
    }
    if (cl.scene && !named(*cl.scene)) fuzz::finding("an empty --scene");
}

} // namespace

// Parses the input, checks the limits, writes the command out, parses that and writes it out
// again; the two written lists must match.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view takes its length from size, since the bytes may hold NULs anywhere and need not end
    // in one.
    const std::vector<std::string> args =
        argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const ParseOutcome first = parse(args, "parse");
    // A refusal is a normal result for arbitrary input, provided it comes with an error text;
    // there is then no command to check further.
    if (!first.commandLine) {
        if (first.error.empty()) fuzz::finding("refused without a reason");
        return 0;
    }
    if (!first.error.empty()) fuzz::finding("accepted with an error: " + first.error);
    checkLimits(*first.commandLine);

    const std::vector<std::string> again = argumentsFor(*first.commandLine);
    const ParseOutcome second = parse(again, "parse of the written arguments");
    // The comparison below dereferences second.commandLine, so it relies on fuzz::finding not
    // returning.
    if (!second.commandLine) fuzz::finding("the written arguments are refused: " + second.error);
    // Compared with the first written list and not with the input, whose options may come in
    // another order.
    if (argumentsFor(*second.commandLine) != again)
        fuzz::finding("the command changes when written out as arguments and parsed again");
    return 0;
}
