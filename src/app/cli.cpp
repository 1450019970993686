#include "app/cli.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "game/menus/DailyRecord.hpp"

namespace quorbel::app {

namespace {

// The whole text must be the number: for "12x" from_chars stops at the x, ptr differs from end and
// the result is nullopt. A blank in front, a plus sign, an empty text and a value too large for T
// are refused as well, and so is a minus sign when T is unsigned.
template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Holds a reference to the arguments, so it must not outlive them. next() does not check for the
// end: ask done() first.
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
           "  saves                    print the best score, every saved preference and the\n"
           "                           statistics\n"
           "  reminders                print the reminder notifications waiting to fire\n"
           "  export FILE              write the best score, every preference, the statistics\n"
           "                           and the saved run into one progress file, for another\n"
           "                           device\n"
           "  import FILE [--yes] [--accept-loss]\n"
           "                           show what a progress file would replace; --yes replaces\n"
           "                           it, --accept-loss also when the best score goes down\n"
           "                           or the saved run is thrown away\n"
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

namespace {

/// What has been read so far: the command line, and the options whose place depends on
/// the command, given before its end is known.
struct Reading {
    CommandLine cl;
    std::optional<std::string> command;
    std::optional<std::string> scene;
    std::optional<int> frames;
    std::optional<int> scale;
    std::optional<RendererChoice> renderer;
    bool printStartup = false;
    std::vector<std::string> positional;

    /// Whether the command (the window: none) is one of `where`; an empty list is every one.
    [[nodiscard]] bool isIn(const std::vector<std::string_view>& where) const {
        const std::string_view name = command ? std::string_view(*command) : "";
        return where.empty() || std::find(where.begin(), where.end(), name) != where.end();
    }
};

/// The option's value: the next argument, unless there is none or it is empty.
std::optional<std::string> valueOf(Cursor& in) {
    if (in.done()) return std::nullopt;
    std::string v = in.next();
    if (v.empty()) return std::nullopt;
    return v;
}

/// Reads an option's value (if it has one) into the reading; an error, or nothing.
using OptionReader = std::optional<std::string> (*)(const std::string& arg, Reading& r, Cursor& in);

std::optional<std::string> readFolder(const std::string& arg, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    if (!v) return arg + " needs a folder";
    (arg == "--data-dir" ? r.cl.global.dataDir : r.cl.global.assetsDir) = *v;
    return std::nullopt;
}

std::optional<std::string> readSeed(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    const auto n = v ? parseNumber<std::uint64_t>(*v) : std::nullopt;
    if (!n) return "--seed needs a whole number from 0 to 18446744073709551615";
    r.cl.global.seed = *n;
    return std::nullopt;
}

std::optional<std::string> readRecordOrTrace(const std::string& arg, Reading& r, Cursor& in) {
    const bool record = arg == "--record";
    // The daily puzzle plays in the window, whose trace it writes.
    const bool dailyTrace = !record && r.command && r.cl.kind == CommandLine::Kind::Daily;
    if (r.command && !dailyTrace && r.command != (record ? "autoplay" : "replay"))
        return arg + " is not an option of " + *r.command +
               (record ? " (the window and autoplay record)"
                       : " (the window and replay write traces)");
    const auto v = valueOf(in);
    if (!v)
        return record ? "--record needs a file for the script"
                      : "--trace needs a file, or - for standard output";
    if (record)
        (r.command ? r.cl.autoplay.record : r.cl.play.record) = *v;
    else
        (r.command && !dailyTrace ? r.cl.replay.trace : r.cl.play.trace) = *v;
    return std::nullopt;
}

std::optional<std::string> readFrames(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    const auto n = v ? parseNumber<int>(*v) : std::nullopt;
    if (!n || *n <= 0) return "--frames needs a whole number above 0";
    r.frames = *n;
    return std::nullopt;
}

std::optional<std::string> readScene(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    if (!v) return "--scene needs the name of a scene";
    r.scene = *v;
    return std::nullopt;
}

std::optional<std::string> readScript(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    if (!v) return "--script needs an input script";
    r.cl.screenshot.script = *v;
    return std::nullopt;
}

std::optional<std::string> readScale(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    const auto n = v ? parseNumber<int>(*v) : std::nullopt;
    if (!n || (*n != 1 && *n != 2)) return "--scale needs 1 or 2";
    r.scale = *n;
    return std::nullopt;
}

std::optional<std::string> readRenderer(const std::string&, Reading& r, Cursor& in) {
    const auto v = valueOf(in);
    if (v == "accelerated")
        r.renderer = RendererChoice::Accelerated;
    else if (v == "software")
        r.renderer = RendererChoice::Software;
    else
        return "--renderer needs accelerated or software";
    return std::nullopt;
}

struct Option {
    std::string_view name;
    /// The commands it belongs to ("" the window); with none, every command. Elsewhere it
    /// is an unknown option.
    std::vector<std::string_view> commands;
    OptionReader read;
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--dev",
         {},
         [](const std::string&, Reading& r, Cursor&) {
             r.cl.global.dev = true;
             return std::optional<std::string>();
         }},
        {"--data-dir", {}, readFolder},
        {"--assets", {}, readFolder},
        {"--seed", {}, readSeed},
        // Each says itself which commands it belongs to.
        {"--record", {}, readRecordOrTrace},
        {"--trace", {}, readRecordOrTrace},
        {"--frames", {"", "run", "screenshot", "daily"}, readFrames},
        {"--scene", {"", "screenshot", "replay", "autoplay"}, readScene},
        {"--script", {"screenshot"}, readScript},
        {"--scale", {"screenshot"}, readScale},
        {"--renderer", {"", "daily"}, readRenderer},
        {"--replay",
         {"daily"},
         [](const std::string&, Reading& r, Cursor& in) {
             const auto v = valueOf(in);
             if (!v) return std::optional<std::string>("--replay needs a file for the script");
             r.cl.daily.replay = *v;
             return std::optional<std::string>();
         }},
        {"--date",
         {"daily"},
         [](const std::string&, Reading& r, Cursor& in) {
             const auto v = valueOf(in);
             if (!v) return std::optional<std::string>("--date needs a day as YYYY-MM-DD");
             r.cl.daily.date = *v;
             return std::optional<std::string>();
         }},
        {"--print-startup",
         {""},
         [](const std::string&, Reading& r, Cursor&) {
             r.printStartup = true;
             return std::optional<std::string>();
         }},
        {"--yes",
         {"import"},
         [](const std::string&, Reading& r, Cursor&) {
             r.cl.progressFile.yes = true;
             return std::optional<std::string>();
         }},
        {"--accept-loss",
         {"import"},
         [](const std::string&, Reading& r, Cursor&) {
             r.cl.progressFile.acceptLoss = true;
             return std::optional<std::string>();
         }},
    };
    return table;
}

const Option* optionOf(const std::string& arg, const Reading& r) {
    for (const Option& option : options())
        if (arg == option.name && r.isIn(option.commands)) return &option;
    return nullptr;
}

std::optional<std::string> startCommand(const std::string& arg, Reading& r) {
    using Kind = CommandLine::Kind;
    static const std::pair<const char*, Kind> commands[] = {
        {"run", Kind::Run},       {"replay", Kind::Replay},       {"autoplay", Kind::Autoplay},
        {"saves", Kind::Saves},   {"reminders", Kind::Reminders}, {"screenshot", Kind::Screenshot},
        {"export", Kind::Export}, {"import", Kind::Import},       {"daily", Kind::Daily}};
    const auto* found = std::find_if(std::begin(commands), std::end(commands),
                                     [&](const auto& c) { return arg == c.first; });
    if (found == std::end(commands)) return "unknown command '" + arg + "' (see quorbel --help)";
    if (r.scene || r.renderer || r.printStartup || r.frames || r.cl.play.record || r.cl.play.trace)
        return "'" + arg + "': give the command's options after it (see quorbel --help)";
    r.command = arg;
    r.cl.kind = found->second;
    return std::nullopt;
}

std::optional<std::string> takeArgument(const std::string& arg, Reading& r) {
    if (arg.empty())
        return "an empty argument where a name or a number belongs (see quorbel --help)";
    // Commands that take no arguments of their own.
    using Kind = CommandLine::Kind;
    const Kind kind = r.cl.kind;
    const bool bare =
        r.command && (kind == Kind::Saves || kind == Kind::Reminders || kind == Kind::Daily);
    if (bare || !r.positional.empty())
        return "unexpected argument '" + arg + "' (see quorbel --help)";
    r.positional.push_back(arg);
    return std::nullopt;
}

std::optional<std::string> finishScreenshot(Reading& r) {
    if (r.positional.empty()) return "screenshot needs the name of a .png file";
    const std::string& file = r.positional.front();
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png") return "screenshot writes PNG files: give a name ending in .png";
    ScreenshotCommand& shot = r.cl.screenshot;
    shot.file = file;
    shot.scene = r.scene.value_or("");
    shot.frames = r.frames.value_or(shot.frames);
    shot.scale = r.scale.value_or(1);
    return std::nullopt;
}

std::optional<std::string> finishAutoplay(Reading& r) {
    const auto n = r.positional.empty() ? std::nullopt : parseNumber<int>(r.positional.front());
    if (!n || *n < 1 || *n > 100000) return "autoplay needs a number of games from 1 to 100000";
    r.cl.autoplay.games = *n;
    if (r.cl.autoplay.record && *n != 1)
        return "autoplay --record plays one game: its script replays that game";
    r.cl.scene = r.scene;
    return std::nullopt;
}

/// The command's own part of the command line, from what was read; an error, or nothing.
std::optional<std::string> finish(Reading& r) {
    CommandLine& cl = r.cl;
    switch (cl.kind) {
    case CommandLine::Kind::Play:
        cl.play.scene = r.scene.value_or("");
        cl.play.renderer = r.renderer.value_or(RendererChoice::Automatic);
        cl.play.frames = r.frames;
        cl.play.printStartup = r.printStartup;
        return std::nullopt;
    case CommandLine::Kind::Run:
        if (r.positional.empty()) return "run needs the name of a scene";
        cl.run.scene = r.positional.front();
        cl.run.frames = r.frames.value_or(cl.run.frames);
        return std::nullopt;
    case CommandLine::Kind::Screenshot:
        return finishScreenshot(r);
    case CommandLine::Kind::Replay:
        if (r.positional.empty()) return "replay needs a script file";
        cl.replay.script = r.positional.front();
        cl.scene = r.scene;
        return std::nullopt;
    case CommandLine::Kind::Autoplay:
        return finishAutoplay(r);
    case CommandLine::Kind::Export:
    case CommandLine::Kind::Import:
        if (r.positional.empty()) return *r.command + " needs the name of a progress file";
        cl.progressFile.file = r.positional.front();
        return std::nullopt;
    case CommandLine::Kind::Daily:
        if (cl.daily.date && !quorbel::daily::parseDate(*cl.daily.date))
            return "--date needs a day as YYYY-MM-DD, not '" + *cl.daily.date + "'";
        cl.play.frames = r.frames;
        cl.play.renderer = r.renderer.value_or(RendererChoice::Automatic);
        return std::nullopt;
    case CommandLine::Kind::Saves:
    case CommandLine::Kind::Reminders:
    case CommandLine::Kind::Help:
    case CommandLine::Kind::Version:
        return std::nullopt;
    }
    return std::nullopt;
}

/// One argument of the command line; an error, or nothing.
std::optional<std::string> readArgument(const std::string& arg, Reading& r, Cursor& in) {
    if (const Option* option = optionOf(arg, r)) return option->read(arg, r, in);
    if (arg.starts_with("-")) return "unknown option '" + arg + "' (see quorbel --help)";
    if (!r.command) return startCommand(arg, r);
    return takeArgument(arg, r);
}

} // namespace

ParseOutcome parseCommandLine(const std::vector<std::string>& args) {
    Reading r;
    Cursor in{args};
    while (!in.done()) {
        const std::string arg = in.next();
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            r.cl.kind = arg == "--version" ? CommandLine::Kind::Version : CommandLine::Kind::Help;
            return {r.cl, {}};
        }
        if (auto error = readArgument(arg, r, in)) return fail(std::move(*error));
    }
    if (auto error = finish(r)) return fail(std::move(*error));
    return {r.cl, {}};
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset; used as it is, it would give the relative
    // path "quorbel". Without either variable the folder lies under the working directory at the
    // time of the call.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quorbel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quorbel";
    return std::filesystem::current_path() / "quorbel-data";
}

} // namespace quorbel::app
