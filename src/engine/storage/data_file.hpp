#pragma once
// The JSON files the engine keeps in the data folder (preferences, reminders) share one
// outer form: {"format": NAME, "version": N, ...}.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"

namespace engine {

/// Writes a data file atomically, refusing content over `maxBytes` (a file that large
/// would be found damaged on the next start). A missing folder is made again first (a game
/// that holds the data folder's lock asks its save gate before, so a data folder moved or
/// deleted is not). Returns the error, or nothing.
[[nodiscard]] std::optional<std::string>
writeDataFile(const std::filesystem::path& file, std::string_view bytes, std::size_t maxBytes);

/// Tells the error log once that saving a file fails, however many tries follow, and the
/// debug log once that it works again: a full disk would otherwise log every frame.
class SaveOutage {
public:
    /// `error` is the failure of this try; `what` names what is kept meanwhile.
    void failed(Log& log, std::string_view owner, const std::string& error, std::string_view what);
    void saved(Log& log, std::string_view owner, const std::filesystem::path& file);
    [[nodiscard]] bool ongoing() const { return ongoing_; }

private:
    bool ongoing_ = false;
};

/// A data file that is there but could not be read (permissions after a restore, an I/O
/// error, too many open files, not a regular file). Its owner never writes over it while
/// this holds, since the file may hold all the player has: the game plays on with what it
/// has in memory, says so once (an error line and a notice for the player), and tries
/// reading again every retrySeconds and before every write.
class UnreadableFile {
public:
    static constexpr double retrySeconds = 5.0;

    /// The read failed with `error`; `what` names what is not saved ("preferences").
    void failed(Log& log, std::string_view owner, const std::string& error, std::string_view what,
                double now);
    /// The file reads again (or is gone): writing may go on.
    void recovered(Log& log, std::string_view owner, const std::filesystem::path& file);
    [[nodiscard]] bool blocked() const { return blocked_; }
    /// Whether reading again is due at `now`, while blocked.
    [[nodiscard]] bool retryDue(double now) const {
        return blocked_ && now - triedAt_ >= retrySeconds;
    }

private:
    bool blocked_ = false;
    bool said_ = false;
    double triedAt_ = 0;
};

/// A path in double quotes, for log lines.
[[nodiscard]] std::string quotedPath(const std::filesystem::path& path);

} // namespace engine
