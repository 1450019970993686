// Theme pictures on images: taken when shown, and followed when asked to.
#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/events/GameEvents.hpp"
#include "game/game_types.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

using C = Config::SquareColor;

class ThemePicture : public testing_support::EngineFixture {
public:
    void SetUp() override {
        registry_ = gameRegistry();
        asset("data/themes.asset.json", R"({"asset": "SquareTextureData", "fields": {
            "activeSquareTextures": [{"texture": "red.svg", "squareColor": "Red"},
                                     {"texture": "blue.svg", "squareColor": "Blue"},
                                     {"texture": "red-again.svg", "squareColor": "Red"}]}})");
        buildList(R"(["Main"])");
        scene("Main", R"([
          {"name": "Fixed", "components": [{"type": "Image", "fields": {"sprite": "none.svg"}},
            {"type": "ActiveSquareImageSelector", "fields": {"squareTextureData": "data/themes.asset.json"}}]},
          {"name": "Following", "components": [{"type": "Image"},
            {"type": "ActiveSquareImageSelector", "fields": {"squareTextureData": "data/themes.asset.json",
                                                             "updateImageOnRechedTreshold": true}}]}])");
        load("Main");
    }
    std::string picture(const char* path) {
        return object(path).getComponent<engine::Image>()->sprite();
    }
    SquareTextureData& themes() {
        return dynamic_cast<SquareTextureData&>(engine().assets().asset(
            "data/themes.asset.json", *engine().registry().find<SquareTextureData>()));
    }
};

TEST_F(ThemePicture, TakesTheLastMatchingPictureWhenShown) {
    EXPECT_EQ(picture("Fixed"), "red-again.svg");
    EXPECT_EQ(picture("Following"), "red-again.svg");
}

TEST_F(ThemePicture, OnlyAFollowingImageChangesWithTheTheme) {
    themes().UpdateColors(12);
    GameEvents::UpdateSquareColor.raise(themes().currentColor);
    EXPECT_EQ(picture("Fixed"), "red-again.svg");
    EXPECT_EQ(picture("Following"), "blue.svg");
    // Shown again, the fixed one takes the theme as it is then.
    object("Fixed").setActive(false);
    object("Fixed").setActive(true);
    EXPECT_EQ(picture("Fixed"), "blue.svg");
}

TEST_F(ThemePicture, AColourWithoutPictureLeavesTheImageAlone) {
    GameEvents::UpdateSquareColor.raise(C::Green);
    EXPECT_EQ(picture("Following"), "red-again.svg");
}

TEST_F(ThemePicture, AHiddenFollowerStopsListening) {
    object("Following").setActive(false);
    GameEvents::UpdateSquareColor.raise(C::Blue);
    EXPECT_EQ(picture("Following"), "red-again.svg");
}

} // namespace
} // namespace quorbel
