#include "engine/ui/ui_graphics.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"

namespace engine {

void Graphic::onCreate() {
    gameObject().addRect();
}

DrawContent Image::content() const {
    DrawStyle style;
    style.tint = tint;
    style.fillMethod = fillMethod;
    style.fillAmount = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    style.preserveAspect = preserveAspect;
    return {DrawKind::Image, sprite, style};
}

DrawContent RawImage::content() const {
    DrawStyle style;
    style.tint = tint;
    return {DrawKind::RawImage, texture, style};
}

DrawContent TextLabel::content() const {
    DrawStyle style;
    style.tint = color;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.bold = bold;
    return {DrawKind::Text, text, style};
}

} // namespace engine
