#include "game/board/board_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/board/Delete.hpp"
#include "game/board/DropGlide.hpp"
#include "game/board/DropPreview.hpp"
#include "game/board/Grid.hpp"
#include "game/board/GridSquare.hpp"
#include "game/board/LineIndicator.hpp"
#include "game/board/MoveCongNam.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeData.hpp"
#include "game/board/ShapeSquare.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/board/TrayPlace.hpp"

namespace quorbel {

namespace {
/// The board's rules and tables are for 9 by 9 squares; the board builds rows x columns.
constexpr engine::Range kBoardSide{9, 9};
} // namespace

void registerBoardTypes(engine::Registry& registry) {
    registry.record<SquareTextureData::TextureData>("TextureData")
        .field("texture", &SquareTextureData::TextureData::texture)
        .field("squareColor", &SquareTextureData::TextureData::squareColor);
    registry.asset<SquareTextureData>("SquareTextureData")
        .field("tresholdVal", &SquareTextureData::tresholdVal)
        .field("activeSquareTextures", &SquareTextureData::activeSquareTextures)
        .field("currentColor", &SquareTextureData::currentColor);
    registry.component<LineIndicator>("LineIndicator");
    registry.record<ShapeData::Row>("ShapeData.Row").field("column", &ShapeData::Row::column);
    registry.asset<ShapeData>("ShapeData")
        .field("columns", &ShapeData::columns)
        .field("rows", &ShapeData::rows)
        .field("board", &ShapeData::board);
    registry.component<GridSquare>("GridSquare")
        .field("hooverImage", &GridSquare::hooverImage)
        .field("activeImage", &GridSquare::activeImage)
        .field("normalImage", &GridSquare::normalImage)
        .field("normalImages", &GridSquare::normalImages);
    registry.component<ShapeSquare>("ShapeSquare")
        .field("occupiedImage", &ShapeSquare::occupiedImage);
    registry.component<Shape>("Shape")
        .field("squareShapeImage", &Shape::squareShapeImage)
        .field("shapeSelectedScale", &Shape::shapeSelectedScale)
        .field("offset", &Shape::offset);
    registry.component<DropGlide>("DropGlide")
        .field("shapeStorage", &DropGlide::shapeStorage)
        .field("seconds", &DropGlide::seconds);
    registry.component<DropPreview>("DropPreview")
        .field("grid", &DropPreview::grid)
        .field("shapeStorage", &DropPreview::shapeStorage)
        .field("overlay", &DropPreview::overlay)
        .field("heldAlpha", &DropPreview::heldAlpha);
    registry.component<TrayPlace>("TrayPlace").field("piece", &TrayPlace::piece);
    registry.component<ShapeStorage>("ShapeStorage")
        .field("shapeData", &ShapeStorage::shapeData)
        .field("shapeList", &ShapeStorage::shapeList);
    registry.component<Grid>("Grid")
        .field("shapeStorage", &Grid::shapeStorage)
        .field("columns", &Grid::columns, kBoardSide)
        .field("rows", &Grid::rows, kBoardSide)
        .field("squaresGap", &Grid::squaresGap)
        .field("gridSquare", &Grid::gridSquare)
        .field("startPosition", &Grid::startPosition)
        .field("squareScale", &Grid::squareScale)
        .field("everySquareOffset", &Grid::everySquareOffset)
        .field("squareTextureData", &Grid::squareTextureData)
        .field("objectCong5", &Grid::objectCong5)
        .field("DeleteEffectSquare", &Grid::DeleteEffectSquare);
    registry.component<MoveCongNam>("MoveCongNam")
        .field("targetPosition", &MoveCongNam::targetPosition)
        .field("moveSpeed", &MoveCongNam::moveSpeed)
        .field("removeOnArrival", &MoveCongNam::removeOnArrival)
        .op("DeleteObject", &MoveCongNam::removeObject);
    registry.component<Delete>("Delete").op("DeleteObject", &Delete::removeObject);
}

} // namespace quorbel
