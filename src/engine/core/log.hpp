#pragma once
// The debug log and the error log.
//
// One global switch turns the debug log off (the game turns it off on devices); a line
// written while it is off is still recorded, marked as dropped, so that traces and tests
// can see what the game tried to say. The error log stays on: a damaged or unwritable
// file is said whatever the switch. Sinks receive every line, dropped or not.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/player_notices.hpp"

namespace engine {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level = LogLevel::Debug;
    std::string text;
    bool dropped = false; ///< a debug line written while the log switch was off
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// The global on/off switch of the debug log.
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool enabled() const { return enabled_; }

    /// True when the game runs in development mode (the "runs inside the editor" query).
    void setEditor(bool editor) { editor_ = editor; }
    [[nodiscard]] bool isEditor() const { return editor_; }

    /// Lines that were not dropped are also printed to standard error when echo is on, one
    /// line each, with control characters escaped.
    void setEcho(bool echo) { echo_ = echo; }

    /// Every line is kept in order while recording is on (tests and traces read them).
    void setRecording(bool on) { recording_ = on; }
    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

    /// Texts for the player, which the window shows (see PlayerNotices).
    [[nodiscard]] PlayerNotices& playerNotices() { return playerNotices_; }
    [[nodiscard]] const PlayerNotices& playerNotices() const { return playerNotices_; }
    /// An error line for the log and a short text for the player, about the same fault.
    void errorToPlayer(std::string_view errorText, std::string_view notice) {
        error(errorText);
        playerNotices_.post(notice);
    }

    /// Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

private:
    bool enabled_ = true;
    bool editor_ = false;
    bool echo_ = false;
    bool recording_ = false;
    std::vector<LogLine> lines_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
    PlayerNotices playerNotices_;
};

} // namespace engine
