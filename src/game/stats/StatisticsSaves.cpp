#include "game/stats/StatisticsSaves.hpp"

#include "engine/storage/atomic_file.hpp"

namespace quorbel {

namespace {

/// What the file holds: its counts, nothing (missing or set aside as damaged), or an error
/// when it is there but cannot be read.
struct FileCounts {
    std::optional<Statistics> stats;
    bool unreadable = false;
};

FileCounts readCounts(engine::Engine& engine, const std::filesystem::path& file,
                      engine::UnreadableFile& unreadable) {
    std::string bytes;
    const engine::ReadResult read = engine::readWholeFile(file, bytes, Statistics::maxFileBytes);
    if (read.status == engine::ReadStatus::Failed) {
        unreadable.failed(engine.log(), "statistics", read.error, "statistics",
                          engine.time().realtime);
        return {std::nullopt, true};
    }
    unreadable.recovered(engine.log(), "statistics", file);
    if (read.status == engine::ReadStatus::Missing) return {};
    DecodedStatistics decoded =
        read.ok() ? decodeStatistics(bytes)
                  : DecodedStatistics{std::nullopt, "larger than " +
                                                        std::to_string(Statistics::maxFileBytes) +
                                                        " bytes"};
    if (decoded.stats) return {decoded.stats, false};
    const std::filesystem::path kept = engine::setAsideDamagedFile(file);
    const std::string where =
        kept.empty() ? "it could not be kept aside" : "kept as " + engine::quotedPath(kept);
    engine.log().error("statistics: " + engine::quotedPath(file) + " is damaged (" +
                       decoded.damage + "); " + where + ", counting starts again");
    return {};
}

} // namespace

StatisticsSaves::StatisticsSaves(engine::Engine& engine) : engine_(engine) {
    engine.addFrameHook(frameSlot, "statistics saves", [this] {
        if (failedAt_ && engine_.time().realtime - *failedAt_ >= retryAfterSeconds) flush();
    });
    engine.wentToBackground.subscribe<&StatisticsSaves::flush>(*this);
}

StatisticsSaves::~StatisticsSaves() {
    engine_.wentToBackground.unsubscribe<&StatisticsSaves::flush>(*this);
    flush();
}

std::filesystem::path StatisticsSaves::path() const {
    return engine_.dataDir() / std::string(fileName);
}

void StatisticsSaves::load() {
    if (loaded_) return;
    const FileCounts file = readCounts(engine_, path(), unreadable_);
    // An unreadable file is read again at the next save, which merges it in then.
    loaded_ = !file.unreadable;
    if (file.stats) stats_ = stats_.atLeast(*file.stats);
}

const Statistics& StatisticsSaves::stats() {
    load();
    return stats_;
}

Statistics& StatisticsSaves::change() {
    load();
    dirty_ = true;
    return stats_;
}

bool StatisticsSaves::save() {
    if (!dirty_) return true;
    const auto owed = [this] {
        failedAt_ = engine_.time().realtime;
        return false;
    };
    if (!engine_.saveGate().allows()) return owed();
    const std::filesystem::path file = path();
    const FileCounts onDisk = readCounts(engine_, file, unreadable_);
    if (onDisk.unreadable) return owed();
    loaded_ = true;
    if (onDisk.stats) stats_ = stats_.atLeast(*onDisk.stats);
    static_cast<void>(engine::removeStaleTemporaryFiles(file));
    if (auto error =
            engine::writeDataFile(file, encodeStatistics(stats_), Statistics::maxFileBytes)) {
        outage_.failed(engine_.log(), "statistics", *error, "the counts are");
        return owed();
    }
    dirty_ = false;
    failedAt_.reset();
    outage_.saved(engine_.log(), "statistics", file);
    engine_.noteFileSaved(file);
    return true;
}

void StatisticsSaves::clear() {
    stats_ = {};
    dirty_ = false;
    failedAt_.reset();
    loaded_ = true;
    std::error_code ignored;
    std::filesystem::remove(path(), ignored);
}

} // namespace quorbel
