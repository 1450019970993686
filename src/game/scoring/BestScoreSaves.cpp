#include "game/scoring/BestScoreSaves.hpp"

#include "game/scoring/BinaryDataStream.hpp"

namespace quorbel {

BestScoreSaves::BestScoreSaves(engine::Engine& engine) : engine_(engine) {
    engine.addFrameHook(engine::FramePhase::Draw, [this] {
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

bool BestScoreSaves::save(const BestScoreData& record, const std::string& fileName) {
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
