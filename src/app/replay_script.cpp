#include "app/replay_script.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/input.hpp"

namespace quorbel::app {

namespace {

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
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The canvas is 1080 by 1920 units; points a little outside it (off the screen) are
// allowed, absurd ones are typing mistakes.
constexpr float kCoordinateLimit = 100000;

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
        const auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }

        auto fail = [&](const std::string& reason) {
            ScriptParse failed;
            failed.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return failed;
        };
        auto coordinate = [&](std::size_t i, float& out) {
            const auto v = number<float>(w[i]);
            if (!v || std::fabs(*v) > kCoordinateLimit) return false;
            out = *v;
            return true;
        };

        ScriptCommand cmd;
        cmd.line = lineNumber;
        const std::string_view verb = w[0];
        const std::size_t args = w.size() - 1;
        if (verb == "frames") {
            const auto n = args == 1 ? number<int>(w[1]) : std::nullopt;
            if (!n || *n < 0) return fail("frames takes one whole number of frames, 0 or more");
            cmd.kind = ScriptCommand::Kind::Frames;
            cmd.count = *n;
        } else if (verb == "seconds") {
            const auto s = args == 1 ? number<double>(w[1]) : std::nullopt;
            if (!s || *s < 0 || *s > 86400)
                return fail("seconds takes a number of seconds from 0 to 86400");
            cmd.kind = ScriptCommand::Kind::Seconds;
            cmd.seconds = *s;
        } else if (verb == "press" || verb == "move" || verb == "release") {
            if (args != 2 || !coordinate(1, cmd.x) || !coordinate(2, cmd.y))
                return fail(std::string(verb) + " takes the canvas coordinates X Y");
            cmd.kind = verb == "press"  ? ScriptCommand::Kind::Press
                       : verb == "move" ? ScriptCommand::Kind::Move
                                        : ScriptCommand::Kind::Release;
        } else if (verb == "drag") {
            if ((args != 4 && args != 5) || !coordinate(1, cmd.x) || !coordinate(2, cmd.y) ||
                !coordinate(3, cmd.x2) || !coordinate(4, cmd.y2))
                return fail("drag takes X1 Y1 X2 Y2 and optionally the number of moves");
            cmd.kind = ScriptCommand::Kind::Drag;
            cmd.count = 10;
            if (args == 5) {
                const auto n = number<int>(w[5]);
                if (!n || *n < 1 || *n > 10000) return fail("a drag has 1 to 10000 moves");
                cmd.count = *n;
            }
        } else if (verb == "click") {
            if (args != 1) return fail("click takes the path of one UI object");
            cmd.kind = ScriptCommand::Kind::Click;
            cmd.text = std::string(w[1]);
        } else if (verb == "key") {
            if (args != 1 || !engine::keyFromName(w[1]))
                return fail("key takes a key name: A to Z, Escape, Space or Return");
            cmd.kind = ScriptCommand::Kind::Key;
            cmd.text = std::string(w[1]);
        } else if (verb == "snapshot") {
            if (args != 0) return fail("snapshot takes nothing");
            cmd.kind = ScriptCommand::Kind::Snapshot;
        } else {
            return fail("unknown command '" + std::string(verb) + "'");
        }
        result.commands.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    return result;
}

} // namespace quorbel::app
