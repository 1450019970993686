#pragma once
// What the window draws over the game: the full-screen advertisement while the ads layer
// shows one, and the in-game banner of a local notification. The state and the layout are
// plain values (tests read them); overlay.cpp draws them.
//
// While an ad is shown it takes every press: a release on its close button (shown once a
// rewarded ad's countdown is over) closes it through the input feed. A press on the banner
// dismisses it, and so does a press on the player notice at the bottom (a file that cannot
// be read, another game running on the data folder). Presses elsewhere go to the game.
#include <string>

#include "engine/engine.hpp"
#include "engine/input_feed.hpp"
#include "engine/ui/camera.hpp"

namespace engine::sdl {

struct OverlayState {
    bool ad = false;
    bool rewarded = false;
    int countdown = 0; ///< whole seconds until the ad may be closed, rounded up
    bool banner = false;
    std::string bannerTitle, bannerText;
    /// The engine's notice for the player (see PlayerNotices): its first line and the rest.
    bool notice = false;
    std::string noticeTitle, noticeText;
    friend bool operator==(const OverlayState&, const OverlayState&) = default;
};

/// Where the overlay's parts lie on the screen, in pixels, for a camera's view.
struct OverlayLayout {
    ScreenRect view, screen, card, title, note, close, banner, notice;
};

[[nodiscard]] OverlayLayout overlayLayout(const Camera& camera);
/// The overlay as the engine's ads and notification layers have it now (neither is made
/// when it does not exist yet).
[[nodiscard]] OverlayState overlayState(Engine& engine);
[[nodiscard]] bool contains(const ScreenRect& rect, Vec2 point);

/// Routes the pointer to the overlay while it is in the way.
class OverlayInput {
public:
    /// The player's closing of an ad goes to the engine through `feed`.
    OverlayInput(Engine& engine, InputFeed& feed) : engine_(engine), feed_(feed) {}

    /// True when the overlay takes this press (and so its moves and release).
    bool press(Vec2 screen);
    void release(Vec2 screen);

private:
    Engine& engine_;
    InputFeed& feed_;
    bool onClose_ = false;
    bool onBanner_ = false;
    bool onNotice_ = false;
};

class Painter;
void drawOverlay(Painter& painter, const OverlayLayout& layout, const OverlayState& state);

} // namespace engine::sdl
