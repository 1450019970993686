#include "game/progress/progress_folder.hpp"

#include <vector>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/RunSaves.hpp"
#include "game/scoring/nrbf.hpp"
#include "game/stats/StatisticsSaves.hpp"

namespace quorbel {

namespace {

constexpr std::size_t kBestScoreMaxBytes = 64 * 1024;

std::filesystem::path bestScorePath(const std::filesystem::path& dataDir) {
    return BinaryDataStream::pathIn(dataDir, std::string(keys::kBestScoreFile));
}
std::filesystem::path preferencesPath(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.json";
}
std::filesystem::path runPath(const std::filesystem::path& dataDir) {
    return dataDir / std::string(keys::kRunFile);
}
std::filesystem::path statisticsPath(const std::filesystem::path& dataDir) {
    return dataDir / std::string(StatisticsSaves::fileName);
}

/// The file's bytes, nothing when it is missing, or the error.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;
};
FileBytes readIfThere(const std::filesystem::path& file, std::size_t maxBytes) {
    std::string bytes;
    const engine::ReadResult read = engine::readWholeFile(file, bytes, maxBytes);
    if (read.status == engine::ReadStatus::Missing) return {};
    if (!read.ok()) return {std::nullopt, read.error};
    return {std::move(bytes), {}};
}

} // namespace

FolderProgress readProgress(const std::filesystem::path& dataDir) {
    const auto failed = [](const std::filesystem::path& file, const std::string& why) {
        return FolderProgress{std::nullopt, engine::quotedPath(file) + ": " + why};
    };
    Progress progress;

    const auto bestFile = bestScorePath(dataDir);
    const FileBytes best = readIfThere(bestFile, kBestScoreMaxBytes);
    if (!best.error.empty()) return {std::nullopt, best.error};
    if (best.bytes) {
        const auto decoded = scoring::nrbf::decodeBestScore(std::string_view(*best.bytes));
        if (decoded.kind == scoring::nrbf::DecodeKind::Score)
            progress.bestScore = decoded.score;
        else if (decoded.kind == scoring::nrbf::DecodeKind::OtherRootType)
            return failed(bestFile, "holds a " + decoded.className);
        else if (decoded.kind == scoring::nrbf::DecodeKind::Error)
            return failed(bestFile, decoded.message);
    }

    const auto prefsFile = preferencesPath(dataDir);
    const FileBytes prefs = readIfThere(prefsFile, engine::Preferences::maxFileBytes);
    if (!prefs.error.empty()) return {std::nullopt, prefs.error};
    if (prefs.bytes) {
        auto parsed = engine::Preferences::parse(*prefs.bytes);
        if (parsed.damage) return failed(prefsFile, *parsed.damage);
        progress.preferences = std::move(parsed.entries);
    }

    const auto runFile = runPath(dataDir);
    const FileBytes run = readIfThere(runFile, RunSaves::maxFileBytes);
    if (!run.error.empty()) return {std::nullopt, run.error};
    if (run.bytes) {
        DecodedRun decoded = decodeRun(*run.bytes);
        if (!decoded.run) return failed(runFile, decoded.damage);
        progress.run = std::move(decoded.run);
    }
    const auto statsFile = statisticsPath(dataDir);
    const FileBytes stats = readIfThere(statsFile, Statistics::maxFileBytes);
    if (!stats.error.empty()) return {std::nullopt, stats.error};
    if (stats.bytes) {
        DecodedStatistics decoded = decodeStatistics(*stats.bytes);
        if (!decoded.stats) return failed(statsFile, decoded.damage);
        progress.statistics = decoded.stats;
    }
    return {std::move(progress), {}};
}

std::optional<std::string> writeProgress(const std::filesystem::path& dataDir,
                                         const Progress& progress) {
    struct Change {
        std::filesystem::path file;
        std::optional<std::string> bytes; ///< nothing: the file goes
        std::size_t maxBytes;
    };
    const std::vector<Change> changes = {
        {runPath(dataDir), progress.run ? std::optional(encodeRun(*progress.run)) : std::nullopt,
         RunSaves::maxFileBytes},
        {statisticsPath(dataDir),
         progress.statistics ? std::optional(encodeStatistics(*progress.statistics)) : std::nullopt,
         Statistics::maxFileBytes},
        {preferencesPath(dataDir), engine::Preferences::serialize(progress.preferences),
         engine::Preferences::maxFileBytes},
        {bestScorePath(dataDir),
         progress.bestScore ? std::optional(scoring::nrbf::encodeBestScore(*progress.bestScore))
                            : std::nullopt,
         kBestScoreMaxBytes},
    };
    // Every old content is read before anything is written, so any of them can be put back.
    std::vector<std::optional<std::string>> before;
    for (const Change& change : changes) {
        FileBytes old = readIfThere(change.file, change.maxBytes);
        if (!old.error.empty()) return old.error;
        before.push_back(std::move(old.bytes));
    }
    const auto apply = [](const std::filesystem::path& file,
                          const std::optional<std::string>& bytes,
                          std::size_t maxBytes) -> std::optional<std::string> {
        if (bytes) return engine::writeDataFile(file, *bytes, maxBytes);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec) return "cannot remove " + engine::quotedPath(file) + ": " + ec.message();
        return std::nullopt;
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        if (auto error = apply(change.file, change.bytes, change.maxBytes)) {
            for (std::size_t undo = i; undo-- > 0;)
                static_cast<void>(apply(changes[undo].file, before[undo], changes[undo].maxBytes));
            return error;
        }
    }
    return std::nullopt;
}

} // namespace quorbel
