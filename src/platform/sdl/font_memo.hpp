#pragma once
// The font files fontconfig picked in an earlier run, remembered in the data folder's
// cache: asking fontconfig loads its whole configuration and font list, about 9 ms of the
// first frame, for an answer that hardly ever changes.
//
// A remembered file is used only while it is still the file fontconfig named: a regular
// file of the same size and modification time. Anything else (the font removed, updated or
// replaced, a damaged or foreign memo) means asking fontconfig again and remembering its
// answer. When the folder cannot be written nothing is remembered, and nothing about it
// reaches the error log.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdl {

using FontMatcher = std::function<std::optional<std::filesystem::path>(const std::string&)>;

class FontMemo {
public:
    /// The most a memo file may hold; a larger one is not read.
    static constexpr std::size_t kMaxBytes = 16 * 1024;

    /// Remembers in `cacheFolder`/fonts.txt when there is a folder; `ask` is fontconfig
    /// (matchFont) outside tests.
    FontMemo(std::optional<std::filesystem::path> cacheFolder, FontMatcher ask);

    /// The face file for a pattern such as "sans-serif:bold"; nullopt when there is none.
    /// `forget` asks again even when a remembered file still looks right (it would not open).
    std::optional<std::filesystem::path> find(const std::string& pattern, bool forget = false);

private:
    [[nodiscard]] std::optional<std::filesystem::path> remembered(const std::string& pattern) const;
    void remember(const std::string& pattern, const std::filesystem::path& file) const;

    std::optional<std::filesystem::path> memoFile_;
    FontMatcher ask_;
};

} // namespace engine::sdl
