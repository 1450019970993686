#include "game/game_types.hpp"

#include "audio/BGScript.hpp"
#include "audio/SfxManager.hpp"
#include "board/LineIndicator.hpp"
#include "engine/physics_audio_types.hpp"
#include "board/ShapeData.hpp"
#include "events/Config.hpp"
#include "events/GameEvents.hpp"
#include "scoring/SquareTextureData.hpp"

namespace quorbel {

void registerGameTypes(engine::Registry& registry) {
    engine::registerPhysicsAudioTypes(registry);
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
