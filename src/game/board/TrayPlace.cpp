#include "game/board/TrayPlace.hpp"

namespace quorbel {

void TrayPlace::onBeginDrag(const engine::PointerEventData& e) {
    Shape* p = piece.get();
    if (!p || !p->IsOnStartPosition() || !p->IsAnyOfShapeSquareActive()) return;
    dragging_ = true;
    p->onBeginDrag(e);
}

void TrayPlace::onDrag(const engine::PointerEventData& e) {
    if (Shape* p = piece.get(); dragging_ && p) p->onDrag(e);
}

void TrayPlace::onEndDrag(const engine::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (Shape* p = piece.get()) p->onEndDrag(e);
}

void TrayPlace::onCancelDrag(const engine::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (Shape* p = piece.get()) p->onCancelDrag(e);
}

} // namespace quorbel
