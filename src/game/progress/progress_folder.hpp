#pragma once
// A data folder's progress as a whole: read from its files (the best score, the preferences,
// the statistics, the saved run) for an export, and written back over them for an import, all or
// nothing.
#include <filesystem>
#include <optional>
#include <string>

#include "game/progress/progress_file.hpp"

namespace quorbel {

struct FolderProgress {
    std::optional<Progress> progress;
    std::string error; ///< which file could not be read and why, when `progress` is empty
};

/// What the folder holds; a missing file is nothing saved, a damaged or unreadable one an
/// error (an export never stands in an empty file for one it could not read).
[[nodiscard]] FolderProgress readProgress(const std::filesystem::path& dataDir);

/// Replaces the folder's files with `progress`: each file is written atomically, and when
/// one write fails those already written get their old content back (a file that was not
/// there is removed again). Returns the error, or nothing.
[[nodiscard]] std::optional<std::string> writeProgress(const std::filesystem::path& dataDir,
                                                       const Progress& progress);

} // namespace quorbel
