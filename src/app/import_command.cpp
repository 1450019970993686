#include "app/import_command.hpp"

#include "engine/core/terminal_text.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_folder_lock.hpp"
#include "game/progress/progress_changes.hpp"
#include "game/progress/progress_folder.hpp"

namespace quorbel::app {

int importProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                   ImportOptions options, std::ostream& out, std::ostream& err) {
    const auto refuse = [&](const std::string& why) {
        err << "quorbel: import: nothing changed: " << engine::escaped(why) << '\n';
        return 1;
    };
    std::string bytes;
    const engine::ReadResult read = engine::readWholeFile(file, bytes, kProgressMaxBytes);
    if (read.status == engine::ReadStatus::Missing) return refuse("no file " + file.string());
    if (read.status == engine::ReadStatus::TooLarge)
        return refuse(file.string() + " is larger than a progress file can be");
    if (!read.ok()) return refuse(read.error);
    DecodedProgress decoded = decodeProgress(bytes);
    if (!decoded.progress)
        return refuse(file.string() + " is not a Quorbel progress file: " + decoded.damage);

    const FolderProgress now = readProgress(dataDir);
    if (!now.progress) return refuse("the saved data cannot be read: " + now.error);

    const ProgressChanges changes = changesOf(*now.progress, *decoded.progress);
    if (changes.lines.empty()) {
        out << "Nothing to import: the saved data is the same as " << engine::escaped(file.string())
            << "'s\n";
        return 0;
    }
    out << "Importing " << engine::escaped(file.string()) << " replaces:\n";
    for (const std::string& line : changes.lines)
        out << "  " << line << '\n';
    if (changes.lowersBest) out << "This lowers the best score.\n";
    if (changes.dropsRun) out << "This throws away the saved run.\n";
    if (!options.yes) return refuse("give --yes to replace the saved data with the file's");
    if (changes.losesSomething() && !options.acceptLoss)
        return refuse("give --accept-loss as well to lose what is said above");
    // A running game would write what it holds over the import: one game per data folder.
    // The lock is taken only now, so that an import only asked about leaves no trace.
    const engine::DataFolderLock lock(dataDir);
    if (lock.outcome() != engine::DataFolderLock::Outcome::Held) return refuse(lock.reason());
    const FolderProgress locked = readProgress(dataDir);
    if (!locked.progress || !changesOf(*locked.progress, *now.progress).lines.empty())
        return refuse("the saved data changed while the import was asked about");
    if (auto error = writeProgress(dataDir, *decoded.progress)) return refuse(*error);
    out << "Imported.\n";
    return 0;
}

} // namespace quorbel::app
