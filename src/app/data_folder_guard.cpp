#include "app/data_folder_guard.hpp"

#include "engine/core/terminal_text.hpp"

namespace quorbel::app {

std::unique_ptr<engine::DataFolderLock> lockDataFolder(const std::filesystem::path& dataDir,
                                                       std::ostream& err) {
    auto lock = std::make_unique<engine::DataFolderLock>(dataDir);
    if (lock->outcome() != engine::DataFolderLock::Outcome::Taken) return lock;
    err << "quorbel: " << engine::escaped(lock->reason())
        << "; close it first (this one ends without saving)\n";
    return nullptr;
}

} // namespace quorbel::app
