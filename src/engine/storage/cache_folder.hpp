#pragma once
// Housekeeping of a cache folder whose entries are files with one extension.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

/// Makes a cache folder, one level, when it is not there yet; its parent (the data folder)
/// is never made, so a data folder deleted or moved away while the game runs does not come
/// back for a cache. Whether the folder is there afterwards.
bool makeCacheFolder(const std::filesystem::path& folder);

/// Keeps the `maxEntries` most recently written entries (files ending in `extension`) and
/// removes the older ones, and the temporary files of runs killed while storing one. Errors
/// are ignored: a cache that cannot be tidied only holds more.
void keepNewestEntries(const std::filesystem::path& folder, std::string_view extension,
                       std::size_t maxEntries);

} // namespace engine
