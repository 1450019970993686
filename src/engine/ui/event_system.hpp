#pragma once
// Pointer input for the UI. A backend (or a test) queues presses, moves and releases
// in screen pixels between frames; in the pointer step of the frame they are
// dispatched in order. Touch and mouse are the same, single pointer.
//
// For each press the topmost graphic under the pointer is hit (see draw_order.hpp;
// graphics with raycastTarget off let the pointer through), and the handlers of each
// kind are looked up from it (see pointer_events.hpp). Then:
// - down goes to the down handler at once, up to the up handler at the release;
// - a drag begins once the pointer is further than dragThreshold() from where it went
//   down, and only if a drag handler was found: the move that crosses the threshold
//   sends onBeginDrag then onDrag, every later move onDrag, the release onEndDrag;
// - a click is sent at the release when no drag began and the release hits the same
//   click handler as the press (so a finger that slides on a button still clicks it).
// A handler whose object was hidden or destroyed in the meantime is not called, and
// an exception from a handler becomes one error-log line.
//
// Something that takes the screen from the game calls the gesture in progress off
// (cancelGesture): a pause panel opening, an advertisement shown, the game leaving the
// screen (Engine::wentToBackground, which the event system hears itself). A drag under way
// then gets onCancelDrag instead of its end, and nothing else of that gesture (its moves,
// its release, a click) reaches any handler; the next press starts afresh.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/engine.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class EventSystem final : public EngineSystem, public Object {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    void press(Vec2 screen) { queue_.push_back({Action::Press, screen}); }
    void move(Vec2 screen) { queue_.push_back({Action::Move, screen}); }
    void release(Vec2 screen) { queue_.push_back({Action::Release, screen}); }

    /// The topmost shown graphic under a screen point that takes the pointer, or nullptr.
    [[nodiscard]] Graphic* raycast(Vec2 screen);

    /// 10 pixels on a view 1080 pixels wide, in proportion on other screens, so the
    /// same finger movement starts a drag on every device.
    [[nodiscard]] float dragThreshold() const;

    /// Calls off the gesture in progress, if any (see above).
    void cancelGesture();

    [[nodiscard]] bool isPressed() const { return pressed_; }
    [[nodiscard]] bool isDragging() const { return dragging_; }

private:
    enum class Action { Press, Move, Release };
    struct Queued {
        Action action;
        Vec2 position;
    };

    void dispatch();
    void onPress(Vec2 at);
    void onMove(Vec2 at);
    void onRelease(Vec2 at);
    [[nodiscard]] SceneObject* handlerFrom(SceneObject* hit, PointerEvent kinds) const;
    void send(const Ref<SceneObject>& target, PointerEvent kind, const PointerEventData& data);

    Engine& engine_;
    std::vector<Queued> queue_, processing_;
    std::vector<DrawLayer> layers_;
    std::vector<ShownGraphic> graphics_;
    std::vector<Ref<Component>> callees_;

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{}, lastPosition_{};
    Ref<SceneObject> downTarget_, upTarget_, clickTarget_, dragTarget_;
};

} // namespace engine
