#include "platform/sdl/font_memo.hpp"

#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/cache_folder.hpp"

namespace engine::sdl {

namespace {

// The memo: a first line "quorbel fonts 1", then a line per pattern, its fields separated
// by tabs: the pattern, the file, its size in bytes and its modification time (the file
// clock's ticks).
constexpr std::string_view kHeader = "quorbel fonts 1";

struct Entry {
    std::string pattern;
    std::string file;
    std::string size;
    std::string written;
};

/// The file's size and modification time as the memo writes them; nothing for anything
/// but a regular file.
std::optional<std::pair<std::string, std::string>> stamp(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // The file clock's count is 128 bits wide in some libraries (the web's libc++).
    const auto ticks = static_cast<long long>(written.time_since_epoch().count());
    return std::pair{std::to_string(size), std::to_string(ticks)};
}

std::vector<Entry> readMemo(const std::optional<std::filesystem::path>& memo) {
    std::vector<Entry> entries;
    std::string bytes;
    if (!memo || !readWholeFile(*memo, bytes, FontMemo::kMaxBytes).ok()) return entries;
    std::istringstream in(bytes);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return entries;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) return {};
        entries.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return entries;
}

bool printable(std::string_view text) {
    for (const char c : text)
        if (c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

} // namespace

FontMemo::FontMemo(std::optional<std::filesystem::path> cacheFolder, FontMatcher ask)
    : ask_(std::move(ask)) {
    if (cacheFolder) memoFile_ = *cacheFolder / "fonts.txt";
}

std::optional<std::filesystem::path> FontMemo::remembered(const std::string& pattern) const {
    for (const Entry& e : readMemo(memoFile_)) {
        if (e.pattern != pattern) continue;
        const std::filesystem::path file(e.file);
        if (!file.is_absolute()) return std::nullopt;
        const auto now = stamp(file);
        if (!now || now->first != e.size || now->second != e.written) return std::nullopt;
        return file;
    }
    return std::nullopt;
}

void FontMemo::remember(const std::string& pattern, const std::filesystem::path& file) const {
    const auto now = stamp(file);
    if (!memoFile_ || !now || !printable(pattern) || !printable(file.string())) return;
    std::string out(kHeader);
    out += '\n';
    for (const Entry& e : readMemo(memoFile_))
        if (e.pattern != pattern)
            out += e.pattern + '\t' + e.file + '\t' + e.size + '\t' + e.written + '\n';
    out += pattern + '\t' + file.string() + '\t' + now->first + '\t' + now->second + '\n';
    if (out.size() > kMaxBytes) return;
    if (makeCacheFolder(memoFile_->parent_path()))
        (void)writeFileAtomically(*memoFile_, out, Durability::Unsynced);
}

std::optional<std::filesystem::path> FontMemo::find(const std::string& pattern, bool forget) {
    if (!forget)
        if (auto file = remembered(pattern)) return file;
    auto file = ask_ ? ask_(pattern) : std::nullopt;
    if (file) remember(pattern, *file);
    return file;
}

} // namespace engine::sdl
