#pragma once
// One game per data folder. Two processes that both write the same saved files would each
// write what they hold in memory and undo the other's progress, so every process that may
// write (the window, and the commands that play) holds an advisory lock on a lock file in
// the data folder for as long as it runs; a second one is refused before it loads a
// scene or writes anything. The lock goes with the process, however it ends (the kernel releases
// it), so a crash never leaves the folder locked. Read-only commands take no lock.
//
// The lock file left by a run as another user may be one this player cannot write: it is
// then locked through a read-only descriptor (flock needs no write access). Something at
// its name that cannot hold the lock (a folder, a symbolic link, a pipe, a file this player
// cannot even read that no live process holds) is set aside as "quorbel.lock.damaged-N",
// never deleted and never followed, and a new lock file made in its place. When none of
// that works the lock is Unusable and the game does not start.
//
// The folder is held for as long as its path still leads to it and its lock file is still
// the one locked: once it has been moved, deleted or replaced (or its lock file removed,
// which would let a second game in), lost() says why, and nothing may be written there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "engine/storage/file_descriptor.hpp"

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view fileName = "quorbel.lock";

    enum class Outcome {
        Held,    ///< this process holds the lock
        Taken,   ///< another process holds it: do not write
        Unusable ///< no lock can be had here (see reason()): do not write
    };

    /// Makes the data folder if need be and tries to take its lock, without waiting.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] Outcome outcome() const { return outcome_; }
    /// Why the lock is not held (Taken, Unusable), for a message.
    [[nodiscard]] const std::string& reason() const { return reason_; }
    /// What was set aside to make room for the lock file, or empty.
    [[nodiscard]] const std::filesystem::path& setAside() const { return setAside_; }

    /// While Held: why the data folder's path no longer leads to the folder locked (moved,
    /// deleted, replaced, or its lock file gone), or nothing while it does. Two stat calls.
    [[nodiscard]] std::optional<std::string> lost() const;

private:
    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileId&) const = default;
    };
    /// One try at the lock file; false to try again (its name changed meanwhile).
    bool tryOnce(int folder);
    void unusable(const std::string& why);

    std::filesystem::path dataDir_;
    FileDescriptor fd_;
    FileId folderId_, lockId_;
    Outcome outcome_ = Outcome::Unusable;
    std::string reason_;
    std::filesystem::path setAside_;
};

} // namespace engine
