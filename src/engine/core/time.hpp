#pragma once
// Frame time and game time.
#include <cstdint>

namespace engine {

struct Time {
    /// Game time of this frame: real elapsed time times the time scale.
    double deltaTime = 0;
    /// Real time since the previous frame (clamped, see Engine::frame).
    double unscaledDeltaTime = 0;
    /// Game time since the engine started; stands still while timeScale is 0 or the
    /// overlay holds it.
    double time = 0;
    /// Real time since the engine started.
    double realtime = 0;
    /// The global time scale; 0 pauses delayed calls, routines, tweens and contacts.
    double timeScale = 1;
    /// Held while a full-screen overlay (an advertisement) covers the game: game time
    /// stands still as at scale 0, and the scale the game set is kept for afterwards.
    bool heldByOverlay = false;
    std::uint64_t frameCount = 0;
};

} // namespace engine
