#pragma once
// Drives the engine's single pointer as a finger would: each press, move and release
// is queued, then one frame runs so that it is dispatched.
#include <string_view>

#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

/// Works with any fixture that offers engine(), step() and object(path).
template <class Fixture> class BasicPointer {
public:
    explicit BasicPointer(Fixture& fixture) : f_(fixture) {}

    void press(engine::Vec2 at) { send(&engine::EventSystem::press, at); }
    void move(engine::Vec2 at) { send(&engine::EventSystem::move, at); }
    void release(engine::Vec2 at) { send(&engine::EventSystem::release, at); }
    void click(engine::Vec2 at) {
        press(at);
        release(at);
    }
    /// Presses at `from`, moves there in `moves` even steps, releases at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        press(from);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            move(from + (to - from) * t);
        }
        release(to);
    }

    /// The screen point over a point given in canvas units (origin at the centre).
    [[nodiscard]] engine::Vec2 canvasPoint(engine::Vec2 canvas) const {
        const float s = engine::Canvas::kWorldScale;
        return camera().worldToScreen({canvas.x * s, canvas.y * s, 0});
    }
    /// The screen point over a local point of an object (its pivot by default).
    [[nodiscard]] engine::Vec2 over(std::string_view path, engine::Vec2 local = {}) const {
        return camera().worldToScreen(f_.object(path).transformPoint({local.x, local.y, 0}));
    }

private:
    void send(void (engine::EventSystem::*queue)(engine::Vec2), engine::Vec2 at) {
        (f_.engine().template system<engine::EventSystem>().*queue)(at);
        f_.step();
    }
    [[nodiscard]] const engine::Camera& camera() const {
        return f_.engine().template system<engine::Display>().camera();
    }

    Fixture& f_;
};

using Pointer = BasicPointer<EngineFixture>;

} // namespace testing_support
