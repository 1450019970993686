#pragma once
// Draw items made by hand for the painter's tests, on a canvas of 108 x 192 pixels (19.2
// pixels a unit, the origin in the middle, y up).
#include <vector>

#include "engine/ui/draw_item.hpp"

namespace testing_support {

inline engine::DrawItem rect(engine::Vec2 centre, engine::Vec2 size,
                             engine::Color tint = {1, 1, 1, 1}) {
    engine::DrawItem item;
    item.kind = engine::DrawKind::Image;
    item.style.tint = tint;
    item.placement = {centre, size, 0};
    return item;
}

/// One of each kind of drawing: the backdrop sprite, a translucent rectangle, a
/// translucent sprite, a text and a turned rectangle, in that order.
inline std::vector<engine::DrawItem> oneOfEachKind() {
    engine::DrawItem backdrop = rect({0, 0}, {5.625f, 10});
    backdrop.source = "backdrop.svg";
    engine::DrawItem cell = rect({-1.5f, 3}, {1, 1}, {1, 1, 1, 0.35f});
    cell.source = "cells/piece-cell.svg";
    engine::DrawItem text = rect({0, 4}, {4, 1});
    text.kind = engine::DrawKind::Text;
    text.source = "II";
    text.style.fontSize = 0.8f;
    engine::DrawItem turned = rect({1.5f, -3}, {1, 1}, {0, 1, 0, 0.5f});
    turned.placement.rotation = 30;
    return {backdrop, rect({0, 1}, {3, 1}, {0, 0, 1, 0.6f}), cell, text, turned};
}

} // namespace testing_support
