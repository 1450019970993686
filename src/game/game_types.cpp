#include "game/game_types.hpp"

#include "engine/engine_types.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/board/Grid.hpp"
#include "game/board/GridSquare.hpp"
#include "game/board/LineIndicator.hpp"
#include "game/board/MoveCongNam.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeData.hpp"
#include "game/board/ShapeSquare.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/economy/economy_types.hpp"
#include "game/events/Config.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/menu_types.hpp"
#include "game/scoring/ActiveSquareImageSelector.hpp"
#include "game/scoring/SquareTextureData.hpp"
#include "game/scoring/scoring_types.hpp"
#include "game/services/services_types.hpp"
#include "game/visuals/visual_types.hpp"

namespace quorbel {

void registerGameTypes(engine::Registry& registry) {
    engine::registerEngineTypes(registry);
    registry.component<Config>("Config");
    registry.component<SfxManager>("SfxManager")
        .field("Audio", &SfxManager::Audio)
        .field("Click", &SfxManager::Click)
        .field("CongratulationWrittingSfx", &SfxManager::CongratulationWrittingSfx)
        .field("BonusSfx", &SfxManager::BonusSfx)
        .field("dragSquareSfx", &SfxManager::dragSquareSfx)
        .field("scoreAdd", &SfxManager::scoreAdd)
        .field("panelLoseGame", &SfxManager::panelLoseGame)
        .field("musicToggle", &SfxManager::musicToggle);
    registry.component<BGScript>("BGScript");
    registry.component<SoundManager>("SoundManager")
        .field("toggleMusictxt", &SoundManager::toggleMusictxt)
        .field("toggleFxtxt", &SoundManager::toggleFxtxt)
        .op("SfxToggle", &SoundManager::SfxToggle)
        .op("MusicToggle", &SoundManager::MusicToggle);
    registry.component<GameEvents>("GameEvents");
    registry.component<LineIndicator>("LineIndicator");
    registry.record<ShapeData::Row>("ShapeData.Row").field("column", &ShapeData::Row::column);
    registry.asset<ShapeData>("ShapeData")
        .field("columns", &ShapeData::columns)
        .field("rows", &ShapeData::rows)
        .field("board", &ShapeData::board);
    registry.record<SquareTextureData::TextureData>("TextureData")
        .field("texture", &SquareTextureData::TextureData::texture)
        .field("squareColor", &SquareTextureData::TextureData::squareColor);
    registry.asset<SquareTextureData>("SquareTextureData")
        .field("tresholdVal", &SquareTextureData::tresholdVal)
        .field("activeSquareTextures", &SquareTextureData::activeSquareTextures)
        .field("currentColor", &SquareTextureData::currentColor);
    registry.component<ActiveSquareImageSelector>("ActiveSquareImageSelector")
        .field("squareTextureData", &ActiveSquareImageSelector::squareTextureData)
        .field("updateImageOnRechedTreshold",
               &ActiveSquareImageSelector::updateImageOnRechedTreshold);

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
    registry.component<ShapeStorage>("ShapeStorage")
        .field("shapeData", &ShapeStorage::shapeData)
        .field("shapeList", &ShapeStorage::shapeList);
    registry.component<Grid>("Grid")
        .field("shapeStorage", &Grid::shapeStorage)
        .field("columns", &Grid::columns)
        .field("rows", &Grid::rows)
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
        .op("DeleteObject", &MoveCongNam::DeleteObject);
    registry.component<Delete>("Delete").op("DeleteObject", &Delete::DeleteObject);
    registerScoringTypes(registry);
    registerServicesTypes(registry);
    registerMenuTypes(registry);
    registerEconomyTypes(registry);
    registerVisualTypes(registry);
}

std::shared_ptr<const engine::Registry> gameRegistry() {
    static const std::shared_ptr<const engine::Registry> registry = [] {
        auto r = std::make_shared<engine::Registry>();
        registerGameTypes(*r);
        return r;
    }();
    return registry;
}

} // namespace quorbel
