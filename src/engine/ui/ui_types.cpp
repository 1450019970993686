#include "engine/ui/ui_types.hpp"

#include "engine/scene/binding.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

void registerUiTypes(Registry& registry) {
    registry.objectKey(rectObjectKey());
    registry.component<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    registry.component<RectMask>("RectMask");
    registry.component<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("tint", &Image::tint)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
    registry.component<RawImage>("RawImage")
        .field("texture", &RawImage::texture)
        .field("tint", &RawImage::tint)
        .field("raycastTarget", &RawImage::raycastTarget);
    registry.component<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("alignment", &TextLabel::alignment)
        .field("bold", &TextLabel::bold)
        .field("raycastTarget", &TextLabel::raycastTarget);
    registry.component<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClickBindings);
    registry.component<Toggle>("Toggle")
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChangedBindings)
        .field("graphic", &Toggle::graphic)
        .field("offGraphic", &Toggle::offGraphic);
    registry.component<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size);
}

} // namespace engine
