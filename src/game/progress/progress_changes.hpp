#pragma once
// What an import would replace, told before anything is: the lines a player reads, and the
// two losses that need asking in so many words (a lower best score, a saved run thrown away).
#include <string>
#include <vector>

#include "game/progress/progress_file.hpp"

namespace quorbel {

struct ProgressChanges {
    /// "Best score: 500 -> 90", "Coins: 250 -> 1000", "Preferences: 12 -> 15 (3 changed)",
    /// "Statistics: 3 games -> 12 games", "Saved run: score 40 -> none"; only what differs.
    std::vector<std::string> lines;
    bool lowersBest = false;
    bool dropsRun = false; ///< a saved run is there and the file's is another one, or none
    [[nodiscard]] bool losesSomething() const { return lowersBest || dropsRun; }
};

[[nodiscard]] ProgressChanges changesOf(const Progress& now, const Progress& imported);

} // namespace quorbel
