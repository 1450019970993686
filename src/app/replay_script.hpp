#pragma once
// Input scripts for headless runs: one command a line, '#' starts a comment.
//
//   frames N                     advance N frames (1/60 s each)
//   seconds S                    advance until S seconds of game time have passed
//   press X Y / move X Y / release X Y
//                                pointer at canvas coordinates (origin in the middle,
//                                y up, 1080 by 1920 units)
//   drag X1 Y1 X2 Y2 [MOVES]     press, MOVES moves one frame apart (10), release
//   click PATH                   press and release on the centre of a UI object
//   key NAME                     a key goes down and up ("A".."Z", "Escape", ...)
//   snapshot                     write a description of the active scene to the trace
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorbel::app {

struct ScriptCommand {
    enum class Kind { Frames, Seconds, Press, Move, Release, Drag, Click, Key, Snapshot };
    Kind kind = Kind::Frames;
    int line = 0;  ///< 1-based line in the script
    int count = 0; ///< frames; moves of a drag
    double seconds = 0;
    float x = 0, y = 0;   ///< press, move, release; the start of a drag
    float x2 = 0, y2 = 0; ///< the end of a drag
    std::string text;     ///< the object path of a click, the key name
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    /// "FILE:LINE: reason" for the first bad line; empty when the script is good.
    std::string error;
};

/// Parses a script; `fileName` only names it in the error.
ScriptParse parseScript(std::string_view text, const std::string& fileName);

} // namespace quorbel::app
