#pragma once
// The score keeper of the game scene: adds up the points of each move, saves the best
// score as soon as a move beats it (and again when the game ends), moves the colour theme
// on as the score grows, shows the score and the coins the run has earned, and pays those
// coins into the wallet through its two paying buttons, each of which then
// starts a new run one second later.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/BestScoreData.hpp"

namespace quorbel {

class Scores : public engine::Component {
public:
    engine::Ref<SquareTextureData> squareTextureData;
    engine::Ref<engine::TextLabel> socreText;
    engine::Ref<engine::TextLabel> CoinText;
    engine::Ref<engine::TextLabel> socreTextend;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    /// Writes the best score to its file, whatever the flag says; when writing fails the
    /// score is kept and saved later (see BestScoreSaves).
    void saveBestScore(bool newBestScores);
    /// Pays the run's coins twice over, with an interstitial, then restarts the scene.
    void ButtonNhanDoiCoin();
    /// Pays the run's coins once (an interstitial one time in three), then restarts.
    void ClickTryButtonAgain();
    /// Loads the active scene again: a new run.
    void Afteronesecone();

    [[nodiscard]] std::int32_t currentScore() const { return currentScores_; }
    [[nodiscard]] bool newBestScore() const { return newBestScore_; }
    [[nodiscard]] std::int32_t bestScore() const { return bestScores_.score; }
    /// The coins the run pays once (twice over on the double button).
    [[nodiscard]] std::int32_t payout() const { return payout_; }
    /// Whether one of the paying buttons has paid.
    [[nodiscard]] bool paid() const { return paid_; }
    /// Takes up a saved run's score as if it had been earned in this session.
    void restoreRun(std::int32_t score, bool newBestScore);

private:
    void AddScores(std::int32_t socres);
    void UpdateSquareColor();
    void updateScoreText();
    engine::Routine readBestScoreFile();
    /// Adds `coins` to the wallet and remembers the new balance.
    void payIntoWallet(std::int32_t coins);

    bool newBestScore_ = false;
    BestScoreData bestScores_;
    std::int32_t currentScores_ = 0;
    std::string bestScoreKey_{keys::kBestScoreFile};
    std::int32_t payout_ = 0;
    std::int32_t balanceAfterPay_ = 0;
    /// A run pays once: after the first paying press the buttons only click.
    bool paid_ = false;

public:
    engine::Ref<engine::SceneObject> CoinDisplay;
};

} // namespace quorbel
