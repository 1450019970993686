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
    registry.component<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder,
                                               &Canvas::setSortingOrder);
    registry.component<RectMask>("RectMask");
    registry.component<Image>("Image")
        .field("sprite", &Image::sprite, &Image::setSprite)
        .field("tint", &Image::tint, &Image::setTint)
        .field("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillMethod", &Image::fillMethod, &Image::setFillMethod)
        .field("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
    registry.component<RawImage>("RawImage")
        .field("texture", &RawImage::texture, &RawImage::setTexture)
        .field("tint", &RawImage::tint, &RawImage::setTint)
        .field("raycastTarget", &RawImage::raycastTarget);
    registry.component<TextLabel>("TextLabel")
        .field("text", &TextLabel::text, &TextLabel::setText)
        .field("fontSize", &TextLabel::fontSize, &TextLabel::setFontSize)
        .field("color", &TextLabel::color, &TextLabel::setColor)
        .field("alignment", &TextLabel::alignment, &TextLabel::setAlignment)
        .field("bold", &TextLabel::bold, &TextLabel::setBold)
        .field("shrinkToFit", &TextLabel::shrinkToFit, &TextLabel::setShrinkToFit)
        .field("raycastTarget", &TextLabel::raycastTarget);
    registry.component<Button>("Button")
        .field("interactable", &Button::interactable, &Button::setInteractable)
        .field("onClick", &Button::onClickBindings);
    registry.component<Toggle>("Toggle")
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChangedBindings)
        .field("graphic", &Toggle::graphic)
        .field("offGraphic", &Toggle::offGraphic);
    registry.component<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite)
        .field("color", &SpriteRenderer::color, &SpriteRenderer::setColor)
        .field("sortingOrder", &SpriteRenderer::sortingOrder, &SpriteRenderer::setSortingOrder)
        .field("size", &SpriteRenderer::size, &SpriteRenderer::setSize);
}

} // namespace engine
