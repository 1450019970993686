#pragma once
// The run in progress on disk: keys::kRunFile in the data folder, written atomically after
// every move and read when the player continues. A file that cannot be read as a run is
// set aside as run.json.damaged-N with one line in the error log, and the game goes on
// as if there were no saved run. A file that is there but cannot be read at all (its
// permissions, an I/O error) is never written over or removed in that session: the run is
// kept in memory and reading is tried again before each save. A save that fails (a full or
// read-only disk) is said once in the error log and kept in memory: it is tried again every
// second, when the game goes to the background and when the engine ends, and continuing in
// this session uses it.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/engine.hpp"
#include "engine/frame_steps.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"
#include "game/scoring/SavedRun.hpp"

namespace quorbel {

class RunSaves final : public engine::EngineSystem, public engine::Object {
public:
    static constexpr double retryAfterSeconds = 1.0;
    static constexpr std::size_t maxFileBytes = 64 * 1024;
    /// Owed saves are retried in the services step, after the best score's.
    static constexpr engine::FrameSlot frameSlot{engine::FrameStep::Services,
                                                 engine::frame_slot::gameSystems + 1};

    explicit RunSaves(engine::Engine& engine);
    ~RunSaves() override;

    [[nodiscard]] std::filesystem::path path() const;
    /// Saves now; on failure keeps the run to try again. True if saved.
    bool save(const SavedRun& run);
    /// The saved run: the one not saved yet, else the file's. A damaged file is set aside.
    [[nodiscard]] std::optional<SavedRun> load();
    /// Whether there is a run to continue (reads the file, as load does).
    [[nodiscard]] bool exists() { return load().has_value(); }
    /// Forgets the saved run: the file goes, and any save still owed.
    void clear();
    /// Sets the file aside as damaged, with its error line (a run that read but does not
    /// fit the scene it was meant for).
    void setAside(const std::string& why);

    /// The next Game scene continues the saved run instead of starting a fresh one.
    void requestContinue() { continueNext_ = true; }
    /// Whether it was asked; asking again needs another request.
    [[nodiscard]] bool takeContinue() { return std::exchange(continueNext_, false); }

private:
    struct Read {
        engine::ReadStatus status;
        std::string bytes;
    };
    /// Reads the file and keeps track of whether it may be written over.
    Read read();
    void flush();

    engine::Engine& engine_;
    std::optional<SavedRun> owed_;
    std::optional<double> failedAt_;
    engine::SaveOutage outage_;
    engine::UnreadableFile unreadable_;
    bool continueNext_ = false;
};

} // namespace quorbel
