#include "scoring/scoring_types.hpp"

#include "scoring/Scores.hpp"

namespace quorbel {

void registerScoringTypes(engine::Registry& registry) {
    registry.component<Scores>("Scores")
        .field("squareTextureData", &Scores::squareTextureData)
        .field("socreText", &Scores::socreText)
        .field("CoinText", &Scores::CoinText)
        .field("socreTextend", &Scores::socreTextend)
        .field("CoinDisplay", &Scores::CoinDisplay)
        .op("ButtonNhanDoiCoin", &Scores::ButtonNhanDoiCoin)
        .op("ClickTryButtonAgain", &Scores::ClickTryButtonAgain)
        .op("Afteronesecone", &Scores::Afteronesecone);
}

} // namespace quorbel
