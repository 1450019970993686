#pragma once
// The data folder's lock for the commands that write (the window, run, replay, autoplay,
// screenshot): a second game on the same folder, or a folder whose lock cannot be taken,
// is refused with one line before the game reads a scene or writes anything. The lock is
// the engine's for as long as it lives: its saves ask that the folder is still the one
// locked (see engine/storage/save_gate.hpp).
#include <ostream>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/storage/data_folder_lock.hpp"

namespace quorbel::app {

/// The exit status of a game refused its data folder.
inline constexpr int kDataFolderRefused = 1;

/// What the refused window shows, as a notice of two lines.
inline constexpr std::string_view kAlreadyRunningNotice =
    "Quorbel is already open on this device\nThis window closes without saving anything";
inline constexpr std::string_view kCannotLockNotice =
    "Quorbel cannot lock its saved game folder\nThis window closes without saving anything";

/// Takes the lock on the game's data folder and gives it to the engine's save gate. Held,
/// or else the refusal line written to `err`.
engine::DataFolderLock::Outcome lockDataFolder(engine::Engine& game, std::ostream& err);

} // namespace quorbel::app
