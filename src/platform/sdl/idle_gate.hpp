#pragma once
// When the window's loop may stop running frames at 60 Hz and wait for input instead: once
// a few frames in a row had no input and changed nothing drawn, the next frame is only
// needed when the engine has work due (a delayed call, a timed routine, a notice to retire)
// or input arrives. The wait is bounded, so that work the engine cannot foresee (a load
// answered by the ad network, a reminder, a retried save) is at most that late.
#include <algorithm>
#include <optional>

namespace engine::sdl {

class IdleGate {
public:
    /// The longest wait: below the engine's longest frame step, so that game time keeps
    /// up with the clock across waits.
    static constexpr double kLongestWait = 0.25;
    /// Quiet frames before the first wait: a frame may act on what the last one did
    /// without drawing it yet (a wallet opened, then raised).
    static constexpr int kQuietFrames = 3;

    /// After each frame: whether it was quiet (no input handled, nothing drawn changed).
    void frameEnded(bool quiet) { quiet_ = quiet ? std::min(quiet_ + 1, kQuietFrames) : 0; }

    /// Seconds to wait for input before the next frame, given the engine's seconds until it
    /// has work (nullopt: none due); 0 when the next frame comes on the 60 Hz grid.
    [[nodiscard]] double waitFor(std::optional<double> untilWork, double period) const {
        if (quiet_ < kQuietFrames) return 0;
        const double wait = std::min(untilWork.value_or(kLongestWait), kLongestWait);
        return wait > period ? wait : 0;
    }

private:
    int quiet_ = 0;
};

} // namespace engine::sdl
