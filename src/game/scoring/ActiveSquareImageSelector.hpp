#pragma once
// Shows, on the image of its own object, the picture of the current theme colour when
// the object is shown; with updateImageOnRechedTreshold it also follows every later
// theme change.
#include "engine/core/component.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class ActiveSquareImageSelector : public engine::Component {
public:
    engine::Ref<SquareTextureData> squareTextureData;
    bool updateImageOnRechedTreshold = false;

    void onEnable() override;
    void onDisable() override;
    /// Shows the picture of `color` (a board square restored with its own colour).
    void showPictureOf(Config::SquareColor color);

private:
    void UpdateSquareColorBaseOnCurrentPoints();
    void UpdateSquaresColor(Config::SquareColor color);
};

} // namespace quorbel
