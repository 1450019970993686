#include "game/scoring/scoring_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/scoring/ActiveSquareImageSelector.hpp"
#include "game/scoring/BestScoreBar.hpp"
#include "game/scoring/Bonus.hpp"
#include "game/scoring/BonusManager.hpp"
#include "game/scoring/CongratulationWrittings.hpp"
#include "game/scoring/CountingLabel.hpp"
#include "game/scoring/GameOverPopup.hpp"
#include "game/scoring/NewBestBanner.hpp"
#include "game/scoring/PayoutLabels.hpp"
#include "game/scoring/RunKeeper.hpp"
#include "game/scoring/Scores.hpp"
#include "game/scoring/ShowingAnimation.hpp"
#include "game/scoring/WrittingShape.hpp"

namespace quorbel {

void registerScoringTypes(engine::Registry& registry) {
    registry.component<ActiveSquareImageSelector>("ActiveSquareImageSelector")
        .field("squareTextureData", &ActiveSquareImageSelector::squareTextureData)
        .field("updateImageOnRechedTreshold",
               &ActiveSquareImageSelector::updateImageOnRechedTreshold);
    registry.component<CountingLabel>("CountingLabel").field("seconds", &CountingLabel::seconds);
    registry.component<Scores>("Scores")
        .field("squareTextureData", &Scores::squareTextureData)
        .field("socreText", &Scores::socreText)
        .field("CoinText", &Scores::CoinText)
        .field("socreTextend", &Scores::socreTextend)
        .field("CoinDisplay", &Scores::CoinDisplay)
        .op("ButtonNhanDoiCoin", &Scores::ButtonNhanDoiCoin)
        .op("ClickTryButtonAgain", &Scores::ClickTryButtonAgain)
        .op("Afteronesecone", &Scores::Afteronesecone);
    registry.component<Bonus>("Bonus").field("color", &Bonus::color);
    registry.component<BonusManager>("BonusManager").field("bonusList", &BonusManager::bonusList);
    registry.component<CongratulationWrittings>("CongratulationWrittings")
        .field("writings", &CongratulationWrittings::writings);
    registry.component<WrittingShape>("WrittingShape")
        .op("DeactivateWritting", &WrittingShape::DeactivateWritting);
    registry.component<ShowingAnimation>("ShowingAnimation")
        .field("seconds", &ShowingAnimation::seconds)
        .field("popFrom", &ShowingAnimation::popFrom)
        .field("popSeconds", &ShowingAnimation::popSeconds)
        .field("onEnd", &ShowingAnimation::onEnd);
    registry.component<BestScoreBar>("BestScoreBar")
        .field("fillInImage", &BestScoreBar::fillInImage)
        .field("bestScoreText", &BestScoreBar::bestScoreText);
    registry.component<NewBestBanner>("NewBestBanner")
        .field("scores", &NewBestBanner::scores)
        .field("banner", &NewBestBanner::banner)
        .field("caption", &NewBestBanner::caption)
        .field("bestBeside", &NewBestBanner::bestBeside);
    registry.component<PayoutLabels>("PayoutLabels")
        .field("scores", &PayoutLabels::scores)
        .field("doubleLabel", &PayoutLabels::doubleLabel)
        .field("collectLabel", &PayoutLabels::collectLabel);
    registry.component<RunKeeper>("RunKeeper")
        .field("grid", &RunKeeper::grid)
        .field("shapeStorage", &RunKeeper::shapeStorage)
        .field("scores", &RunKeeper::scores)
        .field("squareTextureData", &RunKeeper::squareTextureData);
    registry.component<GameOverPopup>("GameOverPopup")
        .field("gameOverPopup", &GameOverPopup::gameOverPopup)
        .field("loosePopup", &GameOverPopup::loosePopup)
        .field("newBestScorePopup", &GameOverPopup::newBestScorePopup)
        .op("ClickButtonExitPanelLoseGame", &GameOverPopup::ClickButtonExitPanelLoseGame)
        .op("ClickTryButtonAgain", &GameOverPopup::ClickTryButtonAgain);
}

} // namespace quorbel
