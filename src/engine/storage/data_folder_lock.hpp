#pragma once
// One game per data folder. Two processes that both write the same saved files would each
// write what they hold in memory and undo the other's progress, so every process that may
// write (the window, and the commands that play) holds an advisory lock on a lock file in
// the data folder for as long as it runs; a second one is refused before it reads or
// writes anything. The lock goes with the process, however it ends (the kernel releases
// it), so a crash never leaves the folder locked. Read-only commands take no lock.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view fileName = "quorbel.lock";

    enum class Outcome {
        Held,      ///< this process holds the lock
        Taken,     ///< another process holds it: do not write
        Unlockable ///< the lock file cannot be made (a read-only folder): nothing can be
                   ///< saved there anyway, so the game runs without the lock
    };

    /// Makes the data folder if need be and tries to take its lock, without waiting.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] Outcome outcome() const { return outcome_; }
    /// Why the lock is not held (Taken, Unlockable), for a message.
    [[nodiscard]] const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unlockable;
    std::string reason_;
};

} // namespace engine
