#include "game/scoring/BestScoreSaves.hpp"

#include "engine/storage/atomic_file.hpp"
#include "game/scoring/BinaryDataStream.hpp"

namespace quorbel {

BestScoreSaves::BestScoreSaves(engine::Engine& engine) : engine_(engine) {
    engine.addFrameHook(frameSlot, "best-score saves", [this] {
        if (!owed_ || (failedAt_ && engine_.time().realtime - *failedAt_ < retryAfterSeconds))
            return;
        const Owed owed = *owed_;
        static_cast<void>(save(owed.record, owed.fileName));
    });
}

BestScoreSaves::~BestScoreSaves() {
    if (!owed_) return;
    const Owed owed = *owed_;
    static_cast<void>(save(owed.record, owed.fileName));
}

std::optional<BestScoreData> BestScoreSaves::load(const std::string& fileName) {
    const std::filesystem::path file = BinaryDataStream::pathOf(engine_, fileName);
    engine::UnreadableFile& unreadable = unreadable_[fileName];
    try {
        std::optional<BestScoreData> record = BinaryDataStream::Read(engine_, fileName);
        unreadable.recovered(engine_.log(), "best score", file);
        return record;
    } catch (const UnreadableFileError& e) {
        unreadable.failed(engine_.log(), "best score", e.what(), "best score",
                          engine_.time().realtime);
    } catch (const RecordTypeError& e) {
        // A record that is not ours is kept aside like a damaged file, never written over.
        unreadable.recovered(engine_.log(), "best score", file);
        const std::filesystem::path kept = engine::setAsideDamagedFile(file);
        engine_.log().error("best score: file " + engine::quotedPath(file) + " is not ours (" +
                            e.what() + "); " +
                            (kept.empty() ? std::string("it could not be kept aside")
                                          : "kept aside as " + engine::quotedPath(kept)) +
                            "; the best score starts from 0");
    } catch (const StorageError&) {
        unreadable.recovered(engine_.log(), "best score", file); // no file: nothing saved yet
    }
    return std::nullopt;
}

bool BestScoreSaves::save(const BestScoreData& record, const std::string& fileName) {
    if (!engine_.saveGate().allows()) {
        owed_ = Owed{record, fileName};
        failedAt_ = engine_.time().realtime;
        return false;
    }
    // What is on disk first: a file that cannot be read is never written over, and a best
    // score on disk above this one (another game on the same data folder) is never lowered.
    const std::optional<BestScoreData> onDisk = load(fileName);
    if (unreadable_[fileName].blocked()) {
        owed_ = Owed{record, fileName};
        failedAt_ = engine_.time().realtime;
        return false;
    }
    if (onDisk && onDisk->score >= record.score) {
        owed_.reset();
        failedAt_.reset();
        return true;
    }
    try {
        BinaryDataStream::Save(engine_, record, fileName);
    } catch (const StorageError& e) {
        owed_ = Owed{record, fileName};
        failedAt_ = engine_.time().realtime;
        outage_.failed(engine_.log(), "best score", e.what(), "the best score is");
        return false;
    }
    owed_.reset();
    failedAt_.reset();
    outage_.saved(engine_.log(), "best score", BinaryDataStream::pathOf(engine_, fileName));
    return true;
}

std::optional<BestScoreData> BestScoreSaves::unsaved(const std::string& fileName) const {
    if (owed_ && owed_->fileName == fileName) return owed_->record;
    return std::nullopt;
}

} // namespace quorbel
