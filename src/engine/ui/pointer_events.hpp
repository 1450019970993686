#pragma once
// Pointer handlers: a mixin for components that answer the pointer.
//
// The event system finds each kind of handler on its own, walking up from the object
// the pointer hit to the first object with a component handling that kind; so a piece
// may take drags while a child of it takes clicks. Every enabled component on that
// object that handles the kind is called, in component order. A component says which
// kinds it handles when it is made:
//
//   class Piece : public engine::Component, public engine::PointerHandlers {
//   public:
//       Piece() : PointerHandlers(PointerEvent::BeginDrag | PointerEvent::Drag |
//                                 PointerEvent::EndDrag) {}
//       void onDrag(const engine::PointerEventData& e) override;
//       ...
//   };
#include "engine/core/math.hpp"

namespace engine {

/// Screen pixels, origin top-left, y down.
struct PointerEventData {
    Vec2 position{};      ///< where the pointer is now
    Vec2 delta{};         ///< moved since the previous event of this press
    Vec2 pressPosition{}; ///< where it went down
};

enum class PointerEvent : unsigned {
    Down = 1u << 0u,
    Up = 1u << 1u,
    Click = 1u << 2u,
    BeginDrag = 1u << 3u,
    Drag = 1u << 4u,
    EndDrag = 1u << 5u,
    /// The drag was called off (see EventSystem::cancelGesture): it gets no end.
    CancelDrag = 1u << 6u,
};

constexpr PointerEvent operator|(PointerEvent a, PointerEvent b) {
    return static_cast<PointerEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class PointerHandlers {
public:
    explicit PointerHandlers(PointerEvent handled) : handled_(static_cast<unsigned>(handled)) {}
    virtual ~PointerHandlers() = default;
    PointerHandlers(const PointerHandlers&) = delete;
    PointerHandlers& operator=(const PointerHandlers&) = delete;

    [[nodiscard]] bool handles(PointerEvent kind) const {
        return (handled_ & static_cast<unsigned>(kind)) != 0;
    }

    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onCancelDrag(const PointerEventData&) {}

private:
    unsigned handled_;
};

} // namespace engine
