// A piece held when something takes the screen from the game (the back key's pause panel,
// an advertisement, the game sent to the background) goes back to the tray: the rest of
// that drag and its release place nothing, score nothing and save nothing, and the piece
// plays as before once the game is back.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/services/GoogleAdMobController.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/named_case.hpp"
#include "support/pause_ways.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/settled_labels.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::EventProbe;
using testing_support::PuzzleFixture;

enum class Taken { BackKey, Ad, Background };

using Way = testing_support::NamedCase<Taken>;

class DragCalledOff : public PuzzleFixture, public ::testing::WithParamInterface<Way> {
public:
    void SetUp() override {
        engine::Ads& ads = engine().system<engine::Ads>();
        engine::simulatedNetwork(ads)->setLoadSeconds(0);
        engine::simulatedNetwork(ads)->setFillRate(1);
        PuzzleFixture::SetUp();
        step(2); // the ad controller's loads are answered
    }
    std::string score() { return testing_support::settledText(*this, "Canvas/ScoreText"); }
    bool runSaved() {
        return std::filesystem::exists(dataDir() / std::string(quorbel::keys::kRunFile));
    }
    void takeTheScreen(Taken taken) {
        switch (taken) {
        case Taken::BackKey:
            testing_support::pressBackKey(*this);
            ASSERT_TRUE(testing_support::pausePanelShown(*this));
            break;
        case Taken::Ad:
            quorbel::GoogleAdMobController::latestAds->showInterstitialAd();
            step();
            ASSERT_TRUE(engine().system<engine::Ads>().isShowing());
            break;
        case Taken::Background:
            engine().wentToBackground.raise();
            step();
            break;
        }
    }
    void giveItBack(Taken taken) {
        if (taken == Taken::BackKey) testing_support::pressBackKey(*this);
        if (taken == Taken::Ad) engine().system<engine::Ads>().closeShownAd(false);
        step();
    }
};

TEST_P(DragCalledOff, APieceHeldGoesBackToTheTrayAndItsReleasePlacesNothing) {
    deal(0, "single");
    EventProbe probe;
    BasicPointer<PuzzleFixture> pointer(*this);
    const engine::Vec3 cell = piece(0).cells().front()->position();
    const engine::Vec2 from = pointer.canvasPoint(
        {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale});
    const engine::Vec2 to = pointer.canvasPoint(releasePointFor(0, 0, 0));
    pointer.press(from);
    pointer.move(from + (to - from) * 0.3f);
    pointer.move(from + (to - from) * 0.6f);
    ASSERT_FALSE(piece(0).IsOnStartPosition()) << "the piece is held";

    takeTheScreen(GetParam().value);
    EXPECT_TRUE(piece(0).IsOnStartPosition()) << "back in the tray at once";
    EXPECT_EQ(piece(0).gameObject().localScale(), piece(0).trayScale());

    // The finger goes on to the board and lets go there, as it would have.
    pointer.move(to);
    pointer.release(to);
    step(2);
    EXPECT_TRUE(piece(0).IsOnStartPosition());
    EXPECT_FALSE(grid().square(0).SquareOccupied) << "nothing placed";
    EXPECT_EQ(score(), "0");
    EXPECT_FALSE(runSaved()) << "nothing saved";
    EXPECT_TRUE(probe.seen.empty()) << probe.seen.front();

    giveItBack(GetParam().value);
    drop(0, 0, 0);
    EXPECT_TRUE(grid().square(0).SquareOccupied) << "the piece plays on";
    EXPECT_EQ(score(), "5");
    EXPECT_TRUE(runSaved());
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, DragCalledOff,
                         ::testing::Values(Way{"BackKey", Taken::BackKey}, Way{"Ad", Taken::Ad},
                                           Way{"Background", Taken::Background}),
                         testing_support::kCaseName);

} // namespace
