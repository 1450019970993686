#pragma once
// Whether the data folder may be written now. A game that holds the folder (its lock, see
// data_folder_lock.hpp) sets a check that it still does; every store of the data folder
// asks before it writes and, while the answer is no, keeps what it holds in memory and
// writes nothing, not even a folder, so a folder moved away or put in the old one's place
// never gets this game's stale values. Said once, when saving stops (an error line and a
// notice for the player), and in the debug log when it may go on again (a folder moved
// away and back). Without a check every write may go ahead.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

class SaveGate {
public:
    /// Why the data folder may not be written now, or nothing.
    using Check = std::function<std::optional<std::string>()>;

    explicit SaveGate(Log& log) : log_(log) {}

    void setCheck(Check check) { check_ = std::move(check); }
    /// True when a write may go ahead now.
    [[nodiscard]] bool allows();

private:
    Log& log_;
    Check check_;
    bool closed_ = false;
};

} // namespace engine
