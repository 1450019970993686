#include "app/export_command.hpp"

#include "engine/core/terminal_text.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/progress/progress_folder.hpp"

namespace quorbel::app {

int exportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                   std::ostream& out, std::ostream& err) {
    const FolderProgress read = readProgress(dataDir);
    if (!read.progress) {
        err << "quorbel: export: nothing written: " << engine::escaped(read.error) << '\n';
        return 1;
    }
    const Progress& progress = *read.progress;
    if (auto error = engine::writeFileAtomically(file, encodeProgress(progress))) {
        err << "quorbel: export: " << engine::escaped(*error) << '\n';
        return 1;
    }
    out << "Exported to " << engine::escaped(file.string()) << ": best score "
        << (progress.bestScore ? std::to_string(*progress.bestScore) : "none") << ", "
        << progress.preferences.size() << " preferences, "
        << (progress.run ? "the saved run" : "no saved run") << '\n';
    return 0;
}

} // namespace quorbel::app
