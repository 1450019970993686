#pragma once
// A piece's place in the tray: an invisible area over its third of the tray that picks
// the piece up wherever it is pressed, not only on its small cells. It passes the drag
// on to the piece while the piece stands in its place with cells to show; a used place
// takes the press and does nothing.
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/board/Shape.hpp"

namespace quorbel {

class TrayPlace : public engine::Component, public engine::PointerHandlers {
public:
    TrayPlace()
        : PointerHandlers(engine::PointerEvent::Down | engine::PointerEvent::Up |
                          engine::PointerEvent::Click | engine::PointerEvent::BeginDrag |
                          engine::PointerEvent::Drag | engine::PointerEvent::EndDrag |
                          engine::PointerEvent::CancelDrag) {}

    engine::Ref<Shape> piece;

    void onBeginDrag(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onEndDrag(const engine::PointerEventData& e) override;
    void onCancelDrag(const engine::PointerEventData& e) override;

private:
    bool dragging_ = false;
};

} // namespace quorbel
