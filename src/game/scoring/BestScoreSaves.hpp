#pragma once
// Keeps the best score safe when its file cannot be written: the score keeper saves through
// this engine-wide system. A failed save (a read-only, full or missing data folder) is said
// once in the error log, however long the outage lasts and across runs; the record stays in
// memory, the next run starts from it rather than from the older file, and the save is tried
// again every second (in the services step of the frame, after the engine's services) and
// when the engine ends, until it lands.
//
// Every save reads the file first. A file that is there but cannot be read is never written
// over: the score stays owed, the player is told once, and the file is read again at each
// retry. A best score on disk at or above the one to save is left as it is, so the best on
// disk never goes down, whoever else writes the data folder.
#include <map>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/storage/data_file.hpp"
#include "game/scoring/BestScoreData.hpp"

namespace quorbel {

class BestScoreSaves final : public engine::EngineSystem {
public:
    /// After a failed save, the next try waits this long (real seconds).
    static constexpr double retryAfterSeconds = 1.0;
    static constexpr engine::FrameSlot frameSlot{engine::FrameStep::Services,
                                                 engine::frame_slot::gameSystems};

    explicit BestScoreSaves(engine::Engine& engine);
    /// Tries a save still owed, once.
    ~BestScoreSaves() override;

    /// The record under `fileName`, or nothing: no file, a damaged one (kept aside by the
    /// reader), one of another record type (kept aside here) or one that cannot be read
    /// (which then blocks saving it, see above).
    [[nodiscard]] std::optional<BestScoreData> load(const std::string& fileName);
    /// Saves `record` under `fileName` now; on failure keeps it to try again. True if saved
    /// (or if the file already holds a best at least as high).
    bool save(const BestScoreData& record, const std::string& fileName);
    /// The record of `fileName` that could not be saved yet, if any: newer than the file.
    [[nodiscard]] std::optional<BestScoreData> unsaved(const std::string& fileName) const;

private:
    struct Owed {
        BestScoreData record;
        std::string fileName;
    };

    engine::Engine& engine_;
    std::optional<Owed> owed_;
    std::optional<double> failedAt_;
    engine::SaveOutage outage_;
    std::map<std::string, engine::UnreadableFile> unreadable_;
};

} // namespace quorbel
