#include "app/cli.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "game/menus/DailyRecord.hpp"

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
           "Plays Quorbel in a window. Commands run the game without one:\n"
           "  run SCENE [--frames N]   run a scene of the build list for N frames (60)\n"
           "  replay SCRIPT [--trace FILE|-] [--scene NAME]\n"
           "                           play an input script headless; see docs/scripts.md\n"
           "  autoplay GAMES [--scene NAME] [--record SCRIPT]\n"
           "                           play GAMES games of the puzzle with a greedy player;\n"
           "                           --record writes one game's moves as a script\n"
           "  screenshot FILE.png [--scene NAME] [--frames N] [--scale 1|2] [--script SCRIPT]\n"
           "                           draw a scene after N frames (30) into a PNG file,\n"
           "                           540 x 960 pixels (scale 1) or 1080 x 1920 (scale 2);\n"
           "                           with a script, the N frames follow its input\n"
           "  daily [--replay SCRIPT] [--date YYYY-MM-DD] [window options]\n"
           "                           play the day's puzzle in the window; --replay writes\n"
           "                           the session as a script that `replay` plays again\n"
           "  saves                    print the best score and every saved preference\n"
           "  reminders                print the reminder notifications waiting to fire\n"
           "\n"
           "Options of the window:\n"
           "  --scene NAME                     start on this scene of the build list\n"
           "  --renderer accelerated|software  how to draw (default: accelerated, unless it would\n"
           "                                   be software OpenGL; falling back to software)\n"
           "  --frames N                       close after N frames\n"
           "  --record SCRIPT                  write the session (seed, scene, every input)\n"
           "                                   as a script that `replay` plays to the same\n"
           "                                   trace; frames then last 1/60 s each\n"
           "  --trace FILE|-                   write the trace of the session\n"
           "  --print-startup                  print when the first frame is shown, and the\n"
           "                                   frame counts at the end\n"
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
    using Kind = CommandLine::Kind;
    CommandLine cl;
    Cursor in{args};
    auto value = [&]() -> std::optional<std::string> {
        if (in.done()) return std::nullopt;
        std::string v = in.next();
        if (v.empty()) return std::nullopt;
        return v;
    };

    std::optional<std::string> command;
    std::optional<std::string> scene;
    std::optional<int> frames;
    std::optional<int> scale;
    std::optional<RendererChoice> renderer;
    bool printStartup = false;
    std::vector<std::string> positional;
    // Commands that take no arguments of their own.
    const auto bare = [&] {
        return command == "saves" || command == "reminders" || command == "daily";
    };
    while (!in.done()) {
        const std::string arg = in.next();
        if (arg == "--help" || arg == "-h") {
            cl.kind = Kind::Help;
            return {cl, {}};
        }
        if (arg == "--version") {
            cl.kind = Kind::Version;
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
        } else if (arg == "--record" || arg == "--trace") {
            const bool dailyTrace = arg == "--trace" && command == "daily";
            if (command && !dailyTrace && command != (arg == "--record" ? "autoplay" : "replay"))
                return fail(arg + " is not an option of " + *command +
                            (arg == "--record" ? " (the window and autoplay record)"
                                               : " (the window and replay write traces)"));
            const auto v = value();
            if (!v)
                return fail(arg == "--record" ? "--record needs a file for the script"
                                              : "--trace needs a file, or - for standard output");
            if (arg == "--record")
                (command ? cl.autoplay.record : cl.play.record) = *v;
            else
                (command && !dailyTrace ? cl.replay.trace : cl.play.trace) = *v;
        } else if ((arg == "--replay" || arg == "--date") && command == "daily") {
            const auto v = value();
            if (!v)
                return fail(arg == "--replay" ? "--replay needs a file for the script"
                                              : "--date needs a day as YYYY-MM-DD");
            (arg == "--replay" ? cl.daily.replay : cl.daily.date) = *v;
        } else if (arg == "--frames" && (!command || command == "run" || command == "screenshot" ||
                                         command == "daily")) {
            const auto v = value();
            const auto n = v ? parseNumber<int>(*v) : std::nullopt;
            if (!n || *n <= 0) return fail("--frames needs a whole number above 0");
            frames = *n;
        } else if (arg == "--scene" && (!command || command == "screenshot" ||
                                        command == "replay" || command == "autoplay")) {
            const auto v = value();
            if (!v) return fail("--scene needs the name of a scene");
            scene = *v;
        } else if (arg == "--script" && command == "screenshot") {
            const auto v = value();
            if (!v) return fail("--script needs an input script");
            cl.screenshot.script = *v;
        } else if (arg == "--scale" && command == "screenshot") {
            const auto v = value();
            const auto n = v ? parseNumber<int>(*v) : std::nullopt;
            if (!n || (*n != 1 && *n != 2)) return fail("--scale needs 1 or 2");
            scale = *n;
        } else if (arg == "--renderer" && (!command || command == "daily")) {
            const auto v = value();
            if (v == "accelerated")
                renderer = RendererChoice::Accelerated;
            else if (v == "software")
                renderer = RendererChoice::Software;
            else
                return fail("--renderer needs accelerated or software");
        } else if (arg == "--print-startup" && !command) {
            printStartup = true;
        } else if (arg.starts_with("-")) {
            return fail("unknown option '" + arg + "' (see quorbel --help)");
        } else if (!command) {
            static const std::pair<const char*, Kind> commands[] = {
                {"run", Kind::Run},
                {"replay", Kind::Replay},
                {"autoplay", Kind::Autoplay},
                {"saves", Kind::Saves},
                {"reminders", Kind::Reminders},
                {"screenshot", Kind::Screenshot},
                {"daily", Kind::Daily}};
            const auto* found = std::find_if(std::begin(commands), std::end(commands),
                                             [&](const auto& c) { return arg == c.first; });
            if (found == std::end(commands))
                return fail("unknown command '" + arg + "' (see quorbel --help)");
            if (scene || renderer || printStartup || frames || cl.play.record || cl.play.trace)
                return fail("'" + arg +
                            "': give the command's options after it (see quorbel --help)");
            command = arg;
            cl.kind = found->second;
        } else if (arg.empty()) {
            return fail("an empty argument where a name or a number belongs (see quorbel --help)");
        } else if (!bare() && positional.empty()) {
            positional.push_back(arg);
        } else {
            return fail("unexpected argument '" + arg + "' (see quorbel --help)");
        }
    }

    switch (cl.kind) {
    case Kind::Play:
        cl.play.scene = scene.value_or("");
        cl.play.renderer = renderer.value_or(RendererChoice::Automatic);
        cl.play.frames = frames;
        cl.play.printStartup = printStartup;
        break;
    case Kind::Run:
        if (positional.empty()) return fail("run needs the name of a scene");
        cl.run.scene = positional.front();
        cl.run.frames = frames.value_or(cl.run.frames);
        break;
    case Kind::Screenshot: {
        if (positional.empty()) return fail("screenshot needs the name of a .png file");
        const std::string& file = positional.front();
        std::string extension = std::filesystem::path(file).extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".png")
            return fail("screenshot writes PNG files: give a name ending in .png");
        cl.screenshot.file = file;
        cl.screenshot.scene = scene.value_or("");
        cl.screenshot.frames = frames.value_or(cl.screenshot.frames);
        cl.screenshot.scale = scale.value_or(1);
        break;
    }
    case Kind::Replay:
        if (positional.empty()) return fail("replay needs a script file");
        cl.replay.script = positional.front();
        cl.scene = scene;
        break;
    case Kind::Autoplay: {
        const auto n = positional.empty() ? std::nullopt : parseNumber<int>(positional.front());
        if (!n || *n < 1 || *n > 100000)
            return fail("autoplay needs a number of games from 1 to 100000");
        cl.autoplay.games = *n;
        if (cl.autoplay.record && *n != 1)
            return fail("autoplay --record plays one game: its script replays that game");
        cl.scene = scene;
        break;
    }
    case Kind::Daily:
        if (cl.daily.date && !quorbel::daily::parseDate(*cl.daily.date))
            return fail("--date needs a day as YYYY-MM-DD, not '" + *cl.daily.date + "'");
        cl.play.frames = frames;
        cl.play.renderer = renderer.value_or(RendererChoice::Automatic);
        break;
    case Kind::Saves:
    case Kind::Reminders:
    case Kind::Help:
    case Kind::Version:
        break;
    }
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
