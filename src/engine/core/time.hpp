#pragma once
// Frame time and game time.
#include <cstdint>

namespace engine {

struct Time {
    /// Game time of this frame: real elapsed time times the time scale.
    double deltaTime = 0;
    /// Real time since the previous frame (clamped, see Engine::frame).
    double unscaledDeltaTime = 0;
    /// Game time since the engine started; stands still while timeScale is 0.
    double time = 0;
    /// Real time since the engine started.
    double realtime = 0;
    /// The global time scale; 0 pauses delayed calls, routines, tweens and contacts.
    double timeScale = 1;
    std::uint64_t frameCount = 0;
};

} // namespace engine
