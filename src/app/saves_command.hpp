#pragma once
// `quorbel saves`: prints what the game keeps for a player (the best score and every
// preference, the statistics) without changing anything, so that players and support can look.
#include <filesystem>
#include <ostream>

namespace quorbel::app {

/// Returns the exit status: 0, or 1 when a file exists but cannot be read.
int printSaves(const std::filesystem::path& dataDir, std::ostream& out);

} // namespace quorbel::app
