#pragma once
// The moment between a run's last move and its end panel: the panel opens a short beat
// after the end is known, so that the last clear is seen to finish. It counts game time,
// so a pause in the beat holds it.

namespace quorbel {

/// How long the beat lasts, in seconds of game time.
inline constexpr double kEndBeatSeconds = 0.6;

class EndBeat {
public:
    void start(double seconds = kEndBeatSeconds) { left_ = seconds; }
    [[nodiscard]] bool waiting() const { return left_ >= 0; }
    /// Counts `elapsed` seconds; true once, on the frame the beat is over.
    bool over(double elapsed) {
        if (left_ < 0) return false;
        left_ -= elapsed;
        if (left_ > 0) return false;
        left_ = -1;
        return true;
    }

private:
    double left_ = -1;
};

} // namespace quorbel
