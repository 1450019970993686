#include "engine/storage/cache_folder.hpp"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/atomic_file.hpp"

namespace engine {

bool makeCacheFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

void keepNewestEntries(const std::filesystem::path& folder, std::string_view extension,
                       std::size_t maxEntries) {
    struct Entry {
        std::filesystem::file_time_type written;
        std::filesystem::path file;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    const std::string temporary = std::string(extension) + ".tmp-";
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        if (const auto tmp = name.find(temporary); tmp != std::string::npos) {
            removeStaleTemporaryFiles(folder / name.substr(0, tmp + extension.size()));
            continue;
        }
        if (!name.ends_with(extension)) continue;
        std::error_code timeError;
        const auto written = item.last_write_time(timeError);
        if (!timeError) entries.push_back({written, item.path()});
    }
    if (entries.size() <= maxEntries) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written > b.written; });
    for (std::size_t i = maxEntries; i < entries.size(); ++i)
        std::filesystem::remove(entries[i].file, ec);
}

} // namespace engine
