#pragma once
// One of the 81 board squares. It knows its index, whether a dragged cell is over it
// (Selected), whether it holds a placed cell (SquareOccupied) and that cell's colour,
// and switches its base picture, its hover highlight and its placed-cell picture. It
// notices dragged cells through trigger contacts with their collision boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/contact_handlers.hpp"
#include "engine/ui_graphics.hpp"
#include "events/Config.hpp"

namespace quorbel {

class GridSquare : public engine::Component, public engine::ContactHandlers {
public:
    engine::Ref<engine::Image> hooverImage;
    engine::Ref<engine::Image> activeImage;
    engine::Ref<engine::Image> normalImage;
    /// The two base pictures of the chequered board.
    std::vector<std::string> normalImages;

    bool Selected = false;
    std::int32_t SquareIndex = 0;
    bool SquareOccupied = false;

    [[nodiscard]] Config::SquareColor GetCurrentColor() const { return currentSquareColor_; }
    void setCurrentColor(Config::SquareColor color) { currentSquareColor_ = color; }
    void PlaceShapeOnBoard(Config::SquareColor color);
    void ActivateSquare();
    /// Takes the placed cell away; the flags stay until the board clears them.
    void Deactivate();
    void ClearOccupied();
    void SetImage(bool setFirstImage);
    [[nodiscard]] bool CanWeUseThisSquare() const;

    void onStart() override;
    void onTriggerEnter2D(engine::BoxCollider2D& other) override;
    void onTriggerStay2D(engine::BoxCollider2D& other) override;
    void onTriggerExit2D(engine::BoxCollider2D& other) override;

private:
    Config::SquareColor currentSquareColor_ = Config::SquareColor::NotSet;
};

} // namespace quorbel
