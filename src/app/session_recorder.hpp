#pragma once
// Writes a play session as an input script while it is played, so that `quorbel replay`
// plays it again headless to the same trace.
//
// The recorder stands between the window and the engine (it is the window's input feed):
// everything the engine is given between two frames becomes that frame's commands, in
// canvas coordinates, and frames without input become `frames N` runs. A frame with more
// than one command is one line of them joined by "; ". Pointer points are taken to the
// nearest point a script can hold before the engine sees them, so that the replay,
// turning the script's canvas coordinates back into pixels, gives the engine the very
// same floats.
//
// The game leaving the screen (Engine::wentToBackground, which the window raises itself)
// is recorded as `background`: it calls off a drag in progress, so a replay needs it.
//
// The script opens with the seed and the scene, then the screen size; every line is
// flushed as it is written, and finish() (also run by the destructor) writes the frames
// since the last input, so the script is whole however the session ends. The window ends
// its recording with snapshot() as it ends its trace with a snapshot, so that the two
// traces compare the session's last state too.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/replay_script.hpp"
#include "engine/core/object.hpp"
#include "engine/input_feed.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel::app {

class SessionRecorder final : public engine::InputFeed, public engine::Object {
public:
    struct Start {
        std::uint64_t seed = 0;
        std::string scene;
        std::string comment; ///< lines of its own above the seed, each written after "# "
    };

    /// Writes the script's opening at once; the session's frames are counted from the
    /// engine's frame number now.
    /// `dailyDate`: the daily puzzle's day the session plays, written after the scene.
    SessionRecorder(engine::Engine& engine, std::ostream& out, const Start& start,
                    std::optional<quorbel::daily::Date> dailyDate = std::nullopt);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void setScreen(engine::Screen screen) override;
    void press(engine::Vec2 screen) override;
    void move(engine::Vec2 screen) override;
    void release(engine::Vec2 screen) override;
    void key(engine::Key key, bool down) override;
    bool closeAd() override;

    /// Writes a `snapshot` line after the frames run so far: the replay's trace describes
    /// the scene at the same point as a snapshot written to the session's trace now.
    void snapshot();
    /// Writes what is still waiting and the frames run since; idempotent. Input no frame
    /// has taken yet is left out: the session ended before the game saw it.
    void finish();

private:
    /// The command goes with the input of the frame that comes next.
    void add(ScriptCommand command);
    /// The screen point a script replays for this one, recorded as `kind`.
    engine::Vec2 recordPoint(ScriptCommand::Kind kind, engine::Vec2 screen);
    void writePending();
    /// Writes the input and the frames up to the last frame run.
    void catchUp();
    void writeLine(const std::string& line);
    void wentToBackground();

    std::ostream& out_;
    std::uint64_t firstFrame_;
    std::uint64_t written_ = 0;      ///< frames the written lines advance
    std::uint64_t pendingFrame_ = 0; ///< the session's frame (from 1) `pending_` goes before
    std::vector<ScriptCommand> pending_;
};

} // namespace quorbel::app
