#include "engine/ui/ui_graphics.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"

namespace engine {

void Graphic::onCreate() {
    gameObject().addRect();
}

DrawContent Image::content() const {
    DrawStyle style;
    style.tint = tint_;
    style.fillMethod = fillMethod_;
    style.fillAmount = fillMethod_ == FillMethod::None ? 1.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
    style.preserveAspect = preserveAspect_;
    return {DrawKind::Image, sprite_, style};
}

DrawContent RawImage::content() const {
    DrawStyle style;
    style.tint = tint_;
    return {DrawKind::RawImage, texture_, style};
}

DrawContent TextLabel::content() const {
    DrawStyle style;
    style.tint = color_;
    style.fontSize = fontSize_;
    style.alignment = alignment_;
    style.bold = bold_;
    style.shrinkToFit = shrinkToFit_;
    return {DrawKind::Text, text_, style};
}

} // namespace engine
