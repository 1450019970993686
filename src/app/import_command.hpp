#pragma once
// `quorbel import FILE [--yes] [--accept-loss]`: replaces the data folder's progress with a
// progress file's. It first prints what would change; without --yes nothing is replaced.
// An import that lowers the best score or throws away a saved run also needs
// --accept-loss. A damaged or foreign file is refused with one line and changes nothing;
// so does a data folder a running game holds.
#include <filesystem>
#include <ostream>

namespace quorbel::app {

struct ImportOptions {
    bool yes = false;
    bool acceptLoss = false;
};

/// Returns the exit status: 0 when imported (or nothing differed), else 1.
int importProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                   ImportOptions options, std::ostream& out, std::ostream& err);

} // namespace quorbel::app
