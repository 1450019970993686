// Input scripts of the replay runner on arbitrary bytes. A script gives commands or one
// "FILE:LINE: reason" naming a line of the script, never both, and never throws. Every
// command names the line it came from, in order, with values inside the documented limits;
// every line that holds anything besides a comment gives commands or is the seed or the
// scene at the head. Written back out line for line, the script reads back the same.
#include "fuzz_support.hpp"

#include "app/replay_script.hpp"
#include "engine/core/input.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using quorbel::app::parseScript;
using quorbel::app::ScriptCommand;
using quorbel::app::ScriptParse;
using Kind = ScriptCommand::Kind;

namespace {

const std::string scriptName = "fuzz.txt";

ScriptParse parse(std::string_view text, std::string_view step) {
    return fuzz::noThrow(step, [&] { return parseScript(text, scriptName); });
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return lines;
        at = end + 1;
    }
}

/// True when the line holds a word outside its comment.
bool holdsCommand(std::string_view line) {
    line = line.substr(0, line.find('#'));
    return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

void checkError(const ScriptParse& parsed, std::size_t lineCount) {
    if (!parsed.commands.empty()) fuzz::finding("an error came with commands: " + parsed.error);
    const std::string prefix = scriptName + ":";
    if (!parsed.error.starts_with(prefix))
        fuzz::finding("an error without the file: " + parsed.error);
    const std::string_view rest = std::string_view(parsed.error).substr(prefix.size());
    std::size_t line = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    const std::string_view reason(ptr, static_cast<std::size_t>(rest.data() + rest.size() - ptr));
    if (ec != std::errc() || line < 1 || line > lineCount)
        fuzz::finding("an error names no line of the script: " + parsed.error);
    if (!reason.starts_with(": ") || reason.size() <= 2)
        fuzz::finding("an error gives no reason: " + parsed.error);
}

bool coordinate(float v) {
    return std::isfinite(v) && std::fabs(v) <= 100000;
}

/// The word is a whole word of a line: nothing a script reads as a separator or comment.
bool word(const std::string& text) {
    return !text.empty() && text.find_first_of(" \t\r\n#") == std::string::npos;
}

void checkValues(const ScriptCommand& c) {
    const std::string where = "line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
    case Kind::Frames:
        if (c.count < 0) fuzz::finding(where + "frames below 0");
        break;
    case Kind::Seconds:
        if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > 86400)
            fuzz::finding(where + "seconds outside 0 to 86400");
        break;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        if (!coordinate(c.x) || !coordinate(c.y)) fuzz::finding(where + "a point out of range");
        break;
    case Kind::Drag:
        if (!coordinate(c.x) || !coordinate(c.y) || !coordinate(c.x2) || !coordinate(c.y2))
            fuzz::finding(where + "a drag point out of range");
        if (c.count < 1 || c.count > 10000) fuzz::finding(where + "drag moves outside 1 to 10000");
        break;
    case Kind::Click:
        if (!word(c.text)) fuzz::finding(where + "a click path that is not one word");
        break;
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
        if (!engine::keyFromName(c.text)) fuzz::finding(where + "a key that has no name");
        break;
    case Kind::Screen:
        if (c.width < 1 || c.height < 1 || c.width > 100000 || c.height > 100000)
            fuzz::finding(where + "a screen size outside 1 to 100000");
        break;
    case Kind::CloseAd:
    case Kind::Background:
    case Kind::Snapshot:
        break;
    }
}

/// The script written out again: the seed and the scene on the first lines, then each
/// command on the line it came from, the commands that share a line joined by "; " (the
/// frame the parser adds after them is the line's own, not written).
std::string script(const ScriptParse& parsed) {
    std::string text;
    int line = 1;
    if (parsed.seed) text += "seed " + std::to_string(*parsed.seed) + "\n", ++line;
    if (parsed.scene) text += "scene " + *parsed.scene + "\n", ++line;
    bool sharing = false;
    for (const ScriptCommand& c : parsed.commands) {
        if (sharing && c.line == line) {
            if (c.queuedOnly) {
                text += "; " + quorbel::app::formatCommand(c);
                continue;
            }
            sharing = false;
            if (c.kind == Kind::Frames && c.count == 1) continue;
            fuzz::finding("a line of shared commands ends in something other than one frame");
        }
        for (; line < c.line; ++line)
            text += '\n';
        text += quorbel::app::formatCommand(c);
        sharing = c.queuedOnly;
    }
    return text;
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.line == b.line && a.count == b.count && a.text == b.text &&
           a.width == b.width && a.height == b.height && a.queuedOnly == b.queuedOnly &&
           std::bit_cast<std::uint64_t>(a.seconds) == std::bit_cast<std::uint64_t>(b.seconds) &&
           std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.x2) == std::bit_cast<std::uint32_t>(b.x2) &&
           std::bit_cast<std::uint32_t>(a.y2) == std::bit_cast<std::uint32_t>(b.y2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParse parsed = parse(text, "parse");
    const std::vector<std::string_view> lines = linesOf(text);
    if (!parsed.error.empty()) {
        checkError(parsed, lines.size());
        return 0;
    }

    const auto withCommand = std::count_if(lines.begin(), lines.end(), holdsCommand);
    std::size_t linesRead = (parsed.seed ? 1 : 0) + (parsed.scene ? 1 : 0);
    int previous = 0;
    for (const ScriptCommand& c : parsed.commands) {
        if (c.line < previous || static_cast<std::size_t>(c.line) > lines.size() ||
            !holdsCommand(lines[static_cast<std::size_t>(c.line) - 1]))
            fuzz::finding("a command names line " + std::to_string(c.line) +
                          ", which holds none, or out of order");
        if (c.line != previous) ++linesRead;
        previous = c.line;
        checkValues(c);
    }
    if (static_cast<std::size_t>(withCommand) != linesRead)
        fuzz::finding(std::to_string(withCommand) + " lines hold commands, " +
                      std::to_string(linesRead) + " lines read");

    const std::string again = script(parsed);
    const ScriptParse reread = parse(again, "parse of the written commands");
    if (!reread.error.empty())
        fuzz::finding("the written commands do not read back (" + reread.error + "):\n" + again);
    if (!std::equal(parsed.commands.begin(), parsed.commands.end(), reread.commands.begin(),
                    reread.commands.end(), same))
        fuzz::finding("the commands change when written and read back:\n" + again);
    if (reread.seed != parsed.seed || reread.scene != parsed.scene)
        fuzz::finding("the seed or the scene changes when written and read back:\n" + again);
    return 0;
}
