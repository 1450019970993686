#include "app/data_folder_guard.hpp"

#include <memory>

#include "engine/core/terminal_text.hpp"

namespace quorbel::app {

engine::DataFolderLock::Outcome lockDataFolder(engine::Engine& game, std::ostream& err) {
    using Outcome = engine::DataFolderLock::Outcome;
    auto lock = std::make_shared<engine::DataFolderLock>(game.dataDir());
    switch (lock->outcome()) {
    case Outcome::Held:
        if (!lock->setAside().empty())
            err << "quorbel: " << engine::escaped((game.dataDir() / lock->fileName).string())
                << " could not hold the lock; it was set aside as "
                << engine::escaped(lock->setAside().string()) << '\n';
        game.saveGate().setCheck([lock] { return lock->lost(); });
        break;
    case Outcome::Taken:
        err << "quorbel: " << engine::escaped(lock->reason())
            << "; close it first (this one ends without saving)\n";
        break;
    case Outcome::Unusable:
        err << "quorbel: cannot lock the data folder: " << engine::escaped(lock->reason())
            << " (this game ends without saving)\n";
        break;
    }
    return lock->outcome();
}

} // namespace quorbel::app
