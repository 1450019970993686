#include "game/scoring/ActiveSquareImageSelector.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void ActiveSquareImageSelector::onEnable() {
    UpdateSquareColorBaseOnCurrentPoints();
    if (updateImageOnRechedTreshold)
        GameEvents::UpdateSquareColor.subscribe<&ActiveSquareImageSelector::UpdateSquaresColor>(
            *this);
}

void ActiveSquareImageSelector::onDisable() {
    if (updateImageOnRechedTreshold)
        GameEvents::UpdateSquareColor.unsubscribe<&ActiveSquareImageSelector::UpdateSquaresColor>(
            *this);
}

void ActiveSquareImageSelector::UpdateSquareColorBaseOnCurrentPoints() {
    showPictureOf(squareTextureData->currentColor);
}

void ActiveSquareImageSelector::UpdateSquaresColor(Config::SquareColor color) {
    showPictureOf(color);
}

// Every matching entry is applied in turn, so the last one stays; with none the picture
// is left as it was.
void ActiveSquareImageSelector::showPictureOf(Config::SquareColor color) {
    auto* image = gameObject().getComponent<engine::Image>();
    for (const auto& entry : squareTextureData->activeSquareTextures)
        if (entry.squareColor == color) image->setSprite(entry.texture);
}

} // namespace quorbel
