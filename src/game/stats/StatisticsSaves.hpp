#pragma once
// The statistics on disk: Statistics in statistics.json in the data folder, read once, added
// to by the puzzle scenes and written at each game over, level end, scene change and when
// the game goes to the background. A save reads the file again and keeps each count at
// least at what the file holds, so a count is never lowered. A file that does not read as
// statistics is set aside as statistics.json.damaged-N with one error line, and counting
// starts again from nothing; one that cannot be read at all is never written over (the
// counts wait in memory, as the other saves do). The developer wipe clears them.
#include <filesystem>
#include <optional>

#include "engine/core/object.hpp"
#include "engine/engine.hpp"
#include "engine/frame_steps.hpp"
#include "engine/storage/data_file.hpp"
#include "game/stats/Statistics.hpp"

namespace quorbel {

class StatisticsSaves final : public engine::EngineSystem, public engine::Object {
public:
    static constexpr std::string_view fileName = "statistics.json";

    static constexpr double retryAfterSeconds = 1.0;
    /// Owed saves are retried in the services step, after the run's.
    static constexpr engine::FrameSlot frameSlot{engine::FrameStep::Services,
                                                 engine::frame_slot::gameSystems + 2};

    explicit StatisticsSaves(engine::Engine& engine);
    ~StatisticsSaves() override;

    [[nodiscard]] std::filesystem::path path() const;
    /// The counts so far, this session's included.
    [[nodiscard]] const Statistics& stats();
    /// Changes the counts in memory; save() writes them.
    Statistics& change();
    /// Writes the counts if they changed; true when nothing is owed.
    bool save();
    /// Forgets every count, on disk too (the developer wipe).
    void clear();

private:
    void load();
    void flush() { static_cast<void>(save()); }

    engine::Engine& engine_;
    Statistics stats_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::optional<double> failedAt_;
    engine::SaveOutage outage_;
    engine::UnreadableFile unreadable_;
};

} // namespace quorbel
