#pragma once
// When the page asks the browser for its next frame. While anything moves or input comes,
// every animation frame steps the game; once a few frames in a row changed nothing (the
// window's IdleGate), the page stops asking for animation frames and sleeps until input,
// a resize or a visibility change wakes it, or until the engine's next work is due (a
// timer, at most IdleGate::kLongestWait away). A hidden page asks for nothing at all, and
// a recorded session steps every frame, since its script counts them.
//
//   PageFrames frames(/*mayWait=*/!recording);
//   frames.frameEnded({.input = ..., .changed = ...});
//   switch (frames.next(engine.secondsUntilWork()).kind) { ... }
//
// Plain logic without the browser, so that it is tested natively.
#include <optional>

#include "platform/sdl/idle_gate.hpp"

namespace engine::web {

class PageFrames {
public:
    /// An animation frame's period on most screens; a wait shorter than it is none.
    static constexpr double kFramePeriod = 1.0 / 60.0;

    struct Frame {
        bool input = false;   ///< the page saw input (or a wake-up call) before it
        bool changed = false; ///< it drew, the draw list moved, or a sound was being made
    };

    enum class Kind {
        NextFrame, ///< the next animation frame
        Sleep,     ///< no animation frames for `seconds`, unless woken sooner
        Hidden,    ///< none until the page is shown again
    };
    struct Next {
        Kind kind = Kind::NextFrame;
        double seconds = 0;
        friend bool operator==(const Next&, const Next&) = default;
    };

    explicit PageFrames(bool mayWait) : mayWait_(mayWait) {}

    void frameEnded(const Frame& frame) { gate_.frameEnded(!frame.input && !frame.changed); }
    /// The page went to the background (true) or came back (false). Coming back counts as
    /// input: the picture is drawn again before the page may sleep.
    void setHidden(bool hidden) {
        hidden_ = hidden;
        if (!hidden) gate_.frameEnded(false);
    }
    [[nodiscard]] bool hidden() const { return hidden_; }

    /// After frameEnded: what the page asks for, given the engine's seconds until it has
    /// work (Engine::secondsUntilWork).
    [[nodiscard]] Next next(std::optional<double> untilWork) const {
        if (hidden_) return {Kind::Hidden, 0};
        if (!mayWait_) return {};
        const double wait = gate_.waitFor(untilWork, kFramePeriod);
        if (wait > 0) return {Kind::Sleep, wait};
        return {};
    }

private:
    bool mayWait_;
    bool hidden_ = false;
    sdl::IdleGate gate_;
};

} // namespace engine::web
