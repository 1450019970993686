#include "app/replay_script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/input.hpp"
#include "engine/core/number_chars.hpp"
#include "engine/core/terminal_text.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel::app {

namespace {

// Runs of blanks count as one separator, and a blank line gives an empty list. '\r' counts as a
// blank so that scripts with CRLF line ends parse the same. The results point into `line` and live
// no longer than its text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T> std::optional<T> number(std::string_view text) {
    T value{};
    const auto [ptr, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The canvas is 1080 by 1920 units; points a little outside it (off the screen) are
// allowed, absurd ones are typing mistakes.
constexpr float kCoordinateLimit = 100000;
// Larger than any display; a bigger number is a typing mistake.
constexpr int kScreenLimit = 100000;

} // namespace

namespace {

using Kind = ScriptCommand::Kind;

// Writes `out` only on success. The limit itself is still accepted, on either side of zero.
bool coordinate(std::string_view text, float& out) {
    const auto v = number<float>(text);
    if (!v || std::fabs(*v) > kCoordinateLimit) return false;
    out = *v;
    return true;
}

/// One command from its words; the reason when they do not make one.
std::optional<std::string> parseCommand(const std::vector<std::string_view>& w,
                                        ScriptCommand& cmd) {
    const std::string_view verb = w[0];
    const std::size_t args = w.size() - 1;
    if (verb == "frames") {
        const auto n = args == 1 ? number<int>(w[1]) : std::nullopt;
        if (!n || *n < 0) return "frames takes one whole number of frames, 0 or more";
        cmd.kind = Kind::Frames;
        cmd.count = *n;
    } else if (verb == "seconds") {
        const auto s = args == 1 ? number<double>(w[1]) : std::nullopt;
        if (!s || *s < 0 || *s > 86400) return "seconds takes a number of seconds from 0 to 86400";
        cmd.kind = Kind::Seconds;
        cmd.seconds = *s;
    } else if (verb == "press" || verb == "move" || verb == "release") {
        if (args != 2 || !coordinate(w[1], cmd.x) || !coordinate(w[2], cmd.y))
            return std::string(verb) + " takes the canvas coordinates X Y";
        cmd.kind = verb == "press" ? Kind::Press : verb == "move" ? Kind::Move : Kind::Release;
    } else if (verb == "drag") {
        if ((args != 4 && args != 5) || !coordinate(w[1], cmd.x) || !coordinate(w[2], cmd.y) ||
            !coordinate(w[3], cmd.x2) || !coordinate(w[4], cmd.y2))
            return "drag takes X1 Y1 X2 Y2 and optionally the number of moves";
        cmd.kind = Kind::Drag;
        cmd.count = 10;
        if (args == 5) {
            const auto n = number<int>(w[5]);
            if (!n || *n < 1 || *n > 10000) return "a drag has 1 to 10000 moves";
            cmd.count = *n;
        }
    } else if (verb == "click") {
        if (args != 1) return "click takes the path of one UI object";
        cmd.kind = Kind::Click;
        cmd.text = std::string(w[1]);
    } else if (verb == "key") {
        const bool change = args == 2 && (w[2] == "down" || w[2] == "up");
        if ((args != 1 && !change) || !engine::keyFromName(w[1]))
            return "key takes a key name (A to Z, Escape, Space or Return), then "
                   "optionally down or up";
        cmd.kind = !change ? Kind::Key : w[2] == "down" ? Kind::KeyDown : Kind::KeyUp;
        cmd.text = std::string(w[1]);
    } else if (verb == "close-ad") {
        if (args != 0) return "close-ad takes nothing";
        cmd.kind = Kind::CloseAd;
    } else if (verb == "background") {
        if (args != 0) return "background takes nothing";
        cmd.kind = Kind::Background;
    } else if (verb == "screen") {
        // The width and height, then optionally the safe area's insets: top, right,
        // bottom, left.
        std::optional<int> values[6];
        const bool counted = args == 2 || args == 6;
        for (std::size_t i = 0; counted && i < args; ++i)
            values[i] = number<int>(w[i + 1]);
        const auto within = [](const std::optional<int>& v, int low) {
            return v && *v >= low && *v <= kScreenLimit;
        };
        bool good = counted && within(values[0], 1) && within(values[1], 1);
        for (std::size_t i = 2; good && i < args; ++i)
            good = within(values[i], 0);
        if (!good)
            return "screen takes the width and height in pixels, 1 to " +
                   std::to_string(kScreenLimit) +
                   ", and optionally the safe area's top, right, bottom and left insets";
        cmd.kind = Kind::Screen;
        cmd.width = *values[0];
        cmd.height = *values[1];
        if (args == 6) cmd.insets = {*values[2], *values[3], *values[4], *values[5]};
    } else if (verb == "snapshot") {
        if (args != 0) return "snapshot takes nothing";
        cmd.kind = Kind::Snapshot;
    } else {
        return "unknown command '" + engine::excerpt(verb) + "'";
    }
    return std::nullopt;
}

/// Whether a command can share its line with others: what a window hands the game
/// between two frames.
bool queueable(Kind kind) {
    switch (kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::CloseAd:
    case Kind::Background:
    case Kind::Screen:
        return true;
    default:
        return false;
    }
}

// Keeps empty parts: "a;;b" gives three and "a;" gives two, the last one empty. Text without the
// separator, even empty text, comes back as a single part, so the result has at least one element.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = line.find(separator, at);
        parts.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

} // namespace

ScriptParse parseScript(std::string_view text, const std::string& fileName) {
    ScriptParse result;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto fail = [&](const std::string& reason) {
            ScriptParse failed;
            failed.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return failed;
        };

        const auto parts = split(line, ';');
        if (parts.size() == 1) {
            const auto w = words(line);
            if (w.empty()) {
                if (end == text.size()) break;
                continue;
            }
            if (w[0] == "date") {
                if (!result.commands.empty() || result.date)
                    return fail("date is given once, before every other command");
                if (w.size() != 2 || !quorbel::daily::parseDate(w[1]))
                    return fail("date takes a day as YYYY-MM-DD");
                result.date = quorbel::daily::parseDate(w[1]);
                if (end == text.size()) break;
                continue;
            }
            if (w[0] == "seed" || w[0] == "scene") {
                const bool seed = w[0] == "seed";
                if (!result.commands.empty() ||
                    (seed ? result.seed.has_value() : result.scene.has_value()))
                    return fail(std::string(w[0]) + " is given once, before every other command");
                if (w.size() != 2)
                    return fail(seed ? "seed takes one whole number"
                                     : "scene takes the name of a scene");
                if (seed) {
                    result.seed = number<std::uint64_t>(w[1]);
                    if (!result.seed)
                        return fail("seed takes one whole number from 0 to 18446744073709551615");
                } else {
                    result.scene = std::string(w[1]);
                }
                if (end == text.size()) break;
                continue;
            }
        }
        for (const std::string_view part : parts) {
            const auto w = words(part);
            if (w.empty()) return fail("an empty command between ';'");
            ScriptCommand cmd;
            cmd.line = lineNumber;
            if (const auto reason = parseCommand(w, cmd)) return fail(*reason);
            if (parts.size() > 1) {
                if (!queueable(cmd.kind))
                    return fail(std::string(w[0]) +
                                " has a line of its own: only press, move, release, key, "
                                "close-ad, background and screen share one");
                cmd.queuedOnly = true;
            }
            result.commands.push_back(std::move(cmd));
        }
        if (parts.size() > 1) {
            ScriptCommand frame;
            frame.line = lineNumber;
            frame.kind = Kind::Frames;
            frame.count = 1;
            result.commands.push_back(frame);
        }
        if (end == text.size()) break;
    }
    return result;
}

// Rounds in double and narrows once at the end, giving the float nearest to the two-decimal value,
// which is also what parsing that text yields. 12.3456 becomes 12.35; halves go away from zero, so
// 0.125 becomes 0.13 and -0.125 becomes -0.13.
float scriptCoordinate(float canvas) {
    return static_cast<float>(std::round(static_cast<double>(canvas) * 100.0) / 100.0);
}

namespace {

template <class T> std::string shortest(T value) {
    std::array<char, 32> buffer{};
    const auto [ptr, ec] = engine::toChars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), ptr) : std::string("0");
}

} // namespace

std::string formatCommand(const ScriptCommand& c) {
    const auto point = [&](const char* verb) {
        return std::string(verb) + " " + shortest(c.x) + " " + shortest(c.y);
    };
    switch (c.kind) {
    case Kind::Frames:
        return "frames " + std::to_string(c.count);
    case Kind::Press:
        return point("press");
    case Kind::Move:
        return point("move");
    case Kind::Release:
        return point("release");
    case Kind::Key:
        return "key " + c.text;
    case Kind::KeyDown:
        return "key " + c.text + " down";
    case Kind::KeyUp:
        return "key " + c.text + " up";
    case Kind::CloseAd:
        return "close-ad";
    case Kind::Background:
        return "background";
    case Kind::Screen: {
        std::string line = "screen " + std::to_string(c.width) + " " + std::to_string(c.height);
        if (c.insets != std::array<int, 4>{})
            for (const int inset : c.insets)
                line += " " + std::to_string(inset);
        return line;
    }
    case Kind::Snapshot:
        return "snapshot";
    case Kind::Seconds:
        return "seconds " + shortest(c.seconds);
    case Kind::Drag:
        return point("drag") + " " + shortest(c.x2) + " " + shortest(c.y2) + " " +
               std::to_string(c.count);
    case Kind::Click:
        return "click " + c.text;
    }
    return {};
}

} // namespace quorbel::app
