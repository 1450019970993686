#pragma once
// Makes the engine's file writes fail on demand, as a read-only or full disk would, for as
// long as the object lives (see engine::setWriteHook). Counts the writes tried per file name.
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.hpp"

namespace testing_support {

class WriteFaults {
public:
    WriteFaults() {
        engine::setWriteHook([this](const std::filesystem::path& file, std::string_view) {
            ++tried_[file.filename().string()];
            return errno_;
        });
    }
    ~WriteFaults() { engine::setWriteHook({}); }
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    /// Every write from now on fails with `err` (EROFS, ENOSPC, EIO...).
    void fail(int err) { errno_ = err; }
    /// Writes work again.
    void heal() { errno_ = 0; }

    /// How many writes of a file with this name were tried, failed or not.
    [[nodiscard]] int tried(const std::string& fileName) const {
        const auto it = tried_.find(fileName);
        return it == tried_.end() ? 0 : it->second;
    }

private:
    int errno_ = 0;
    std::map<std::string, int> tried_;
};

} // namespace testing_support
