#pragma once
// How long a sound has played, in real seconds, leaving out the time it spent paused.
// Sounds follow real time, not game time: they go on while the time scale is 0.
namespace engine {

class VoiceClock {
public:
    VoiceClock() = default;
    /// Started at `now`, playing.
    explicit VoiceClock(double now) : resumedAt_(now) {}

    [[nodiscard]] double elapsed(double now) const {
        return playedBefore_ + (paused_ ? 0 : now - resumedAt_);
    }
    [[nodiscard]] bool paused() const { return paused_; }
    /// True once a sound that does not loop has played for its whole duration.
    [[nodiscard]] bool ended(double now, double duration, bool loop) const {
        return !loop && elapsed(now) >= duration;
    }

    void pause(double now) {
        if (paused_) return;
        playedBefore_ += now - resumedAt_;
        paused_ = true;
    }
    void resume(double now) {
        if (!paused_) return;
        resumedAt_ = now;
        paused_ = false;
    }

private:
    double playedBefore_ = 0;
    double resumedAt_ = 0;
    bool paused_ = false;
};

} // namespace engine
