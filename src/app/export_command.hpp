#pragma once
// `quorbel export FILE`: writes everything the player has in the data folder into one
// progress file (game/progress/progress_file.hpp) that `quorbel import` or the settings
// panel of another device reads. Changes nothing in the data folder.
#include <filesystem>
#include <ostream>

namespace quorbel::app {

/// Returns the exit status: 0, or 1 when a saved file cannot be read or FILE not written.
int exportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                   std::ostream& out, std::ostream& err);

} // namespace quorbel::app
