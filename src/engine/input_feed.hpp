#pragma once
// What a backend gives the engine between frames: the screen size, pointer presses,
// moves and releases in screen pixels, key changes, and the player closing the shown
// advertisement. The window sends its input through a feed instead of to the systems
// one by one, so that something can stand in between and record what the engine was
// given (see app/session_recorder.hpp); headless replays send theirs through one too.
//
// Only what comes from outside the game goes through here: a component that queues a
// key itself (a button standing for a key) talks to Input directly and is not fed.
//
// While an advertisement is up, input reaches only the ad, in the window and headless
// alike: presses that begin under it, and their moves and releases, are dropped, and so
// are keys going down, except the back key, which closes the ad once it may be closed.
// A gesture the game had begun before the ad came up is called off as the ad shows (see
// EventSystem::cancelGesture): its release reaches nothing.
#include "engine/core/input.hpp"
#include "engine/engine.hpp"
#include "engine/ui/camera.hpp"

namespace engine {

class InputFeed {
public:
    explicit InputFeed(Engine& engine) : engine_(engine) {}
    virtual ~InputFeed() = default;
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    virtual void setScreen(Screen screen);
    virtual void press(Vec2 screen);
    virtual void move(Vec2 screen);
    virtual void release(Vec2 screen);
    virtual void key(Key key, bool down);
    /// The player closes the shown ad; false when it may not be closed (see Ads::close).
    virtual bool closeAd();

    [[nodiscard]] Engine& engine() const { return engine_; }

private:
    [[nodiscard]] bool adShown() const;

    Engine& engine_;
    bool gamePointer_ = false; ///< the game got the press of the pointer that is down
};

} // namespace engine
