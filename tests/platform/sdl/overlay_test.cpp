// The window's overlay: the shown ad takes the pointer and closes from its close button
// once its countdown is over; the notification banner is dismissed by a tap; the overlay
// is drawn over the game.
#ifdef QUORBEL_HAVE_SDL
#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "engine/services/notifications.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/overlay.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::sdl::OverlayInput;
using engine::sdl::overlayLayout;
using engine::sdl::overlayState;

class Overlay : public testing_support::EngineFixture {
public:
    void SetUp() override {
        asset("config/ads.json", R"({"interstitialUnitId": "i", "rewardedUnitId": "r",
            "fillRate": 1, "loadSeconds": 0, "rewardedCloseAfterSeconds": 1})");
        display().setScreen({540, 960});
    }
    engine::Display& display() { return engine().system<engine::Display>(); }
    engine::Ads& ads() { return engine().system<engine::Ads>(); }
    engine::Vec2 centreOf(const engine::ScreenRect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::sdl::OverlayLayout layout() { return overlayLayout(display().camera()); }
    /// The overlay as the window makes it, closing ads through the engine's own feed.
    OverlayInput overlayInput() {
        if (!feed) feed = std::make_unique<engine::InputFeed>(engine());
        return OverlayInput(engine(), *feed);
    }

    /// A press and a release; true when the overlay took the press.
    bool tap(OverlayInput& input, engine::Vec2 down, engine::Vec2 up) {
        const bool taken = input.press(down);
        if (taken) input.release(up);
        return taken;
    }

    template <class Ad> std::unique_ptr<Ad> shown(const char* unit) {
        auto ad = std::make_unique<Ad>(ads(), unit);
        ad->load();
        runner().step(2);
        ad->show();
        EXPECT_TRUE(ads().isShowing());
        return ad;
    }

private:
    std::unique_ptr<engine::InputFeed> feed;
};

TEST_F(Overlay, NothingShownLeavesThePointerToTheGame) {
    OverlayInput input = overlayInput();
    EXPECT_EQ(overlayState(engine()), engine::sdl::OverlayState{});
    EXPECT_FALSE(input.press(centreOf(layout().close)));
}

TEST_F(Overlay, ARewardedAdClosesFromItsButtonOnlyAfterItsCountdown) {
    OverlayInput input = overlayInput();
    auto ad = shown<engine::RewardedAd>("r");
    bool rewarded = false;
    struct Listener : engine::Object {
        bool* flag;
        void OnReward() { *flag = true; }
    } listener;
    listener.flag = &rewarded;
    ad->earnedReward.subscribe<&Listener::OnReward>(listener);

    auto state = overlayState(engine());
    EXPECT_TRUE(state.ad);
    EXPECT_TRUE(state.rewarded);
    EXPECT_EQ(state.countdown, 1);
    const engine::Vec2 close = centreOf(layout().close);
    const engine::Vec2 elsewhere = centreOf(layout().card);
    EXPECT_TRUE(tap(input, close, close)) << "the overlay takes every press";
    EXPECT_TRUE(tap(input, elsewhere, elsewhere));
    EXPECT_TRUE(ads().isShowing()) << "not while the countdown runs";

    runner().runSeconds(1.05);
    EXPECT_EQ(overlayState(engine()).countdown, 0);
    EXPECT_TRUE(tap(input, close, elsewhere));
    EXPECT_TRUE(ads().isShowing()) << "a press that slides off the button closes nothing";
    EXPECT_TRUE(tap(input, close, close));
    EXPECT_FALSE(ads().isShowing());
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(overlayState(engine()).ad);
}

TEST_F(Overlay, TheBannerShowsItsReminderAndATapDismissesIt) {
    auto& banners = engine().system<engine::Notifications>().setPresenter(
        std::make_unique<engine::BannerPresenter>());
    engine::ScheduledReminder reminder;
    reminder.id = 1;
    reminder.reminder.title = "Your board misses you";
    reminder.reminder.text = "Come back for a round";
    banners.present(reminder, engine::NotificationChannel{"c", "C", "", {}});
    const auto state = overlayState(engine());
    EXPECT_TRUE(state.banner);
    EXPECT_EQ(state.bannerTitle, "Your board misses you");
    EXPECT_EQ(state.bannerText, "Come back for a round");

    OverlayInput input = overlayInput();
    EXPECT_FALSE(input.press(centreOf(layout().card))) << "presses off the banner go to the game";
    EXPECT_TRUE(tap(input, centreOf(layout().banner), centreOf(layout().banner)));
    EXPECT_EQ(banners.currentBanner(), nullptr);
}

TEST_F(Overlay, TheShownAdIsDrawnOverTheGame) {
    std::string error;
    auto canvas = engine::sdl::OffscreenRenderer::create(engine(), {540, 960}, error);
    ASSERT_TRUE(canvas) << error;
    engine::DrawItem white;
    white.style.tint = {1, 1, 1, 1};
    white.placement = {{0, 0}, {20, 20}, 0};
    auto ad = shown<engine::InterstitialAd>("i");
    // The game's picture under the overlay: a white screen.
    canvas->draw(std::vector<engine::DrawItem>{white});
    const auto game = canvas->read();
    canvas->draw(); // what the window shows: the draw list (empty here) and the overlay
    const auto withAd = canvas->read();
    const engine::Vec2 title = centreOf(layout().title);
    const auto card =
        withAd.at(static_cast<int>(layout().card.x) + 20, static_cast<int>(title.y) - 80);
    EXPECT_EQ(card, (engine::sdl::Rgba{29, 37, 80, 255})) << "the card";
    const engine::Vec2 close = centreOf(layout().close);
    const auto button = withAd.at(static_cast<int>(layout().close.x + layout().close.width / 5),
                                  static_cast<int>(close.y));
    EXPECT_GT(button.r, 240) << "the close button";
    EXPECT_GT(game.at(10, 10).r, 240);
}

} // namespace
#endif
