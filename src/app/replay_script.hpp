#pragma once
// Input scripts for headless runs: one command a line, '#' starts a comment.
//
//   seed N                       the random seed of the run   } only before every
//   scene NAME                   the scene the run starts on  } other command
//   date YYYY-MM-DD              the daily puzzle's day       }
//   frames N                     advance N frames (1/60 s each)
//   seconds S                    advance until S seconds of game time have passed
//   press X Y / move X Y / release X Y
//                                pointer at canvas coordinates (origin in the middle,
//                                y up, 1080 by 1920 units)
//   drag X1 Y1 X2 Y2 [MOVES]     press, MOVES moves one frame apart (10), release
//   click PATH                   press and release on the centre of a UI object
//   key NAME                     a key goes down and up ("A".."Z", "Escape", ...)
//   key NAME down / key NAME up  a key goes down, or comes up; one frame
//   close-ad                     the player closes the shown advertisement; one frame
//   background                   the game leaves the screen (a phone app sent to the
//                                background, a minimised window); one frame
//   screen W H                   the screen is W by H pixels from now on; no frame
//   snapshot                     write a description of the active scene to the trace
//
// Press, move, release, key, close-ad, background and screen can share a line, separated
// by ';':
// all of them reach the game before the same frame, in their order, and the line
// advances one frame ("press 0 -700; move 0 -650; release 0 -600" is a tap and slide
// that the game sees at once, as a window delivers a quick flick).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/menus/DailyRecord.hpp"

namespace quorbel::app {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        Press,
        Move,
        Release,
        Drag,
        Click,
        Key,
        KeyDown,
        KeyUp,
        CloseAd,
        Background,
        Screen,
        Snapshot
    };
    Kind kind = Kind::Frames;
    int line = 0;  ///< 1-based line in the script
    int count = 0; ///< frames; moves of a drag
    double seconds = 0;
    float x = 0, y = 0;          ///< press, move, release; the start of a drag
    float x2 = 0, y2 = 0;        ///< the end of a drag
    int width = 0, height = 0;   ///< the screen's pixels
    std::array<int, 4> insets{}; ///< the screen's safe-area insets: top, right, bottom, left
    std::string text;            ///< the object path of a click, the key name
    /// Shares its line with others: it is only queued, and a Frames command of 1 after
    /// the line's last command advances the frame for all of them.
    bool queuedOnly = false;
};

struct ScriptParse {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    /// The daily puzzle's day (`date YYYY-MM-DD`), so that a daily run replays its pieces.
    std::optional<quorbel::daily::Date> date;
    std::vector<ScriptCommand> commands;
    /// "FILE:LINE: reason" for the first bad line; empty when the script is good.
    std::string error;
};

/// Parses a script; `fileName` only names it in the error.
ScriptParse parseScript(std::string_view text, const std::string& fileName);

/// The nearest coordinate a script line can hold (a hundredth of a canvas unit): written
/// by formatCommand and parsed back, it is the same float again.
float scriptCoordinate(float canvas);

/// One command as a script line says it, without the newline; parsed, it gives the same
/// command back. `queuedOnly` plays no part: a writer joins a frame's commands with "; ".
std::string formatCommand(const ScriptCommand& command);

} // namespace quorbel::app
