#include "app/cli.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace quorbel::app {

namespace {

template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

struct Cursor {
    const std::vector<std::string>& args;
    std::size_t at = 0;
    [[nodiscard]] bool done() const { return at >= args.size(); }
    const std::string& next() { return args[at++]; }
};

ParseOutcome fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

std::string usageText() {
    return "usage: quorbel [options] [command]\n"
           "\n"
           "Plays Quorbel. Commands run the game without a window:\n"
           "  run SCENE [--frames N]   run a scene of the build list for N frames (60)\n"
           "  replay SCRIPT [--trace FILE|-] [--scene NAME]\n"
           "                           play an input script headless; see docs/scripts.md\n"
           "  autoplay GAMES           play GAMES games of the puzzle with a greedy player\n"
           "  saves                    print the best score and every saved preference\n"
           "  reminders                print the reminder notifications waiting to fire\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   keep saved data in DIR instead of the per-user folder\n"
           "  --assets DIR     read scenes and data from DIR instead of the installed assets\n"
           "  --seed N         seed the random generator for a reproducible run\n"
           "  --dev            development mode: developer keys work, the debug log stays on\n"
           "  --help           show this text\n"
           "  --version        show the version\n";
}

ParseOutcome parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    Cursor in{args};
    auto value = [&]() -> std::optional<std::string> {
        if (in.done()) return std::nullopt;
        std::string v = in.next();
        if (v.empty()) return std::nullopt;
        return v;
    };

    std::optional<std::string> command;
    bool autoplayGames = false;
    while (!in.done()) {
        const std::string arg = in.next();
        if (arg == "--help" || arg == "-h") {
            cl.kind = CommandLine::Kind::Help;
            return {cl, {}};
        }
        if (arg == "--version") {
            cl.kind = CommandLine::Kind::Version;
            return {cl, {}};
        }
        if (arg == "--dev") {
            cl.global.dev = true;
        } else if (arg == "--data-dir" || arg == "--assets") {
            const auto v = value();
            if (!v) return fail(arg + " needs a folder");
            (arg == "--data-dir" ? cl.global.dataDir : cl.global.assetsDir) = *v;
        } else if (arg == "--seed") {
            const auto v = value();
            const auto n = v ? parseNumber<std::uint64_t>(*v) : std::nullopt;
            if (!n) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            cl.global.seed = *n;
        } else if (command == "replay" && arg == "--trace") {
            const auto v = value();
            if (!v) return fail("--trace needs a file, or - for standard output");
            cl.replay.trace = *v;
        } else if ((command == "replay" || command == "autoplay") && arg == "--scene") {
            const auto v = value();
            if (!v) return fail("--scene needs the name of a scene");
            cl.scene = *v;
        } else if (command == "run" && arg == "--frames") {
            const auto v = value();
            const auto n = v ? parseNumber<int>(*v) : std::nullopt;
            if (!n || *n <= 0) return fail("--frames needs a whole number above 0");
            cl.run.frames = *n;
        } else if (arg.starts_with("-")) {
            return fail("unknown option '" + arg + "' (see quorbel --help)");
        } else if (!command) {
            static const std::pair<const char*, CommandLine::Kind> commands[] = {
                {"run", CommandLine::Kind::Run},
                {"replay", CommandLine::Kind::Replay},
                {"autoplay", CommandLine::Kind::Autoplay},
                {"saves", CommandLine::Kind::Saves},
                {"reminders", CommandLine::Kind::Reminders}};
            const auto* found = std::find_if(std::begin(commands), std::end(commands),
                                             [&](const auto& c) { return arg == c.first; });
            if (found == std::end(commands))
                return fail("unknown command '" + arg + "' (see quorbel --help)");
            command = arg;
            cl.kind = found->second;
        } else if (command == "run" && cl.run.scene.empty()) {
            cl.run.scene = arg;
        } else if (command == "replay" && cl.replay.script.empty()) {
            cl.replay.script = arg;
        } else if (command == "autoplay" && !autoplayGames) {
            const auto n = parseNumber<int>(arg);
            if (!n || *n < 1 || *n > 100000) return fail("autoplay needs a number of games from 1 to 100000");
            cl.autoplay.games = *n;
            autoplayGames = true;
        } else {
            return fail("unexpected argument '" + arg + "' (see quorbel --help)");
        }
    }
    if (cl.kind == CommandLine::Kind::Run && cl.run.scene.empty())
        return fail("run needs the name of a scene");
    if (cl.kind == CommandLine::Kind::Replay && cl.replay.script.empty())
        return fail("replay needs a script file");
    if (cl.kind == CommandLine::Kind::Autoplay && !autoplayGames)
        return fail("autoplay needs a number of games");
    return {cl, {}};
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quorbel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quorbel";
    return std::filesystem::current_path() / "quorbel-data";
}

} // namespace quorbel::app
