#pragma once
// The window's frame clock: a frame every `period` seconds on a fixed grid of deadlines,
// so sleeps do not add up their lateness. A frame that ends more than a period past its
// deadline moves the grid to now: the missed frames are dropped, not run in a burst.
namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double period) : period_(period) {}

    /// The clock starts with a frame at `now`.
    void start(double now) { deadline_ = now + period_; }

    /// Called after a frame ends at `now`: when to begin the next frame (possibly already
    /// past, meaning at once).
    double wakeTime(double now) {
        if (now > deadline_ + period_) deadline_ = now;
        const double wake = deadline_;
        deadline_ += period_;
        return wake;
    }

    [[nodiscard]] double period() const { return period_; }

private:
    double period_;
    double deadline_ = 0;
};

} // namespace engine::sdl
