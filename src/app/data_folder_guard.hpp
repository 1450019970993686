#pragma once
// The data folder's lock for the commands that write (the window, run, replay, autoplay,
// screenshot): a second game on the same folder is refused with one line before it reads
// or writes anything.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

#include "engine/storage/data_folder_lock.hpp"

namespace quorbel::app {

/// The exit status of a game refused because another one runs on its data folder.
inline constexpr int kAlreadyRunning = 1;

/// What the refused window shows, as a notice of two lines.
inline constexpr std::string_view kAlreadyRunningNotice =
    "Quorbel is already open on this device\nThis window closes without saving anything";

/// The lock, held (or not to be had: a read-only folder); nullptr after writing the
/// refusal line to `err` when another game holds it.
std::unique_ptr<engine::DataFolderLock> lockDataFolder(const std::filesystem::path& dataDir,
                                                       std::ostream& err);

} // namespace quorbel::app
