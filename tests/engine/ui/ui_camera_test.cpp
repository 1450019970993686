// The camera: a 9:16 view fitted inside the safe area of screens of any shape, the canvases
// covering the rest, and screen points turned into world points and into the local space
// of UI rects.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/camera.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Camera;
using engine::Screen;
using engine::ScreenRect;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

struct ScreenCase {
    const char* name;
    Screen screen;
    ScreenRect view;
    Vec2 cover{1, 1};
};

class Letterbox : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Letterbox, TheViewFitsTheScreenAndPointsMapThroughIt) {
    const ScreenCase& c = GetParam();
    const Camera camera(c.screen);
    EXPECT_EQ(camera.view(), c.view);
    EXPECT_NEAR(camera.coverScale().x, c.cover.x, 1e-5);
    EXPECT_NEAR(camera.coverScale().y, c.cover.y, 1e-5);
    // A canvas as large as the cover scale, centred on the view, reaches the top and
    // the bottom.
    const float cy = c.view.y + c.view.height / 2;
    const float halfH = c.view.height * camera.coverScale().y / 2;
    EXPECT_LE(cy - halfH, 1.0f);
    EXPECT_GE(cy + halfH, static_cast<float>(camera.screen().height) - 1.0f);

    // The view's corners are the corners of the 5.625 x 10 world view, on every screen.
    const Vec3 topLeft = camera.screenToWorld({c.view.x, c.view.y});
    EXPECT_NEAR(topLeft.x, -2.8125, 1e-4);
    EXPECT_NEAR(topLeft.y, 5, 1e-4);
    const Vec3 bottomRight =
        camera.screenToWorld({c.view.x + c.view.width, c.view.y + c.view.height});
    EXPECT_NEAR(bottomRight.x, 2.8125, 1e-4);
    EXPECT_NEAR(bottomRight.y, -5, 1e-4);

    // The screen's own corner lies on a bar (or on the view's corner): it still converts,
    // outside the view or on its edge, and converts back.
    const Vec3 screenCorner = camera.screenToWorld({0, 0});
    EXPECT_LE(screenCorner.x, -2.8125 + 1e-4);
    EXPECT_GE(screenCorner.y, 5 - 1e-4);
    const Vec2 back = camera.worldToScreen(screenCorner);
    EXPECT_NEAR(back.x, 0, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Letterbox,
    ::testing::Values(
        ScreenCase{"Reference", {1080, 1920}, {0, 0, 1080, 1920}},
        ScreenCase{"SameShapeLarger", {2160, 3840}, {0, 0, 2160, 3840}},
        ScreenCase{"TallCoveredAboveAndBelow", {1080, 2400}, {0, 240, 1080, 1920}, {1, 1.25f}},
        ScreenCase{"WideBarsLeftAndRight", {1920, 1080}, {656.25f, 0, 607.5f, 1080}, {1, 1}},
        ScreenCase{"TabletBarsLeftAndRight", {768, 1024}, {96, 0, 576, 1024}, {1, 1}},
        // A notch of 100 pixels on top and a bar of 60 below: the view fits
        // between them, centred there, and the canvas reaches the farther
        // edge, the top, 1220 pixels from the view's centre.
        ScreenCase{"TallWithANotch",
                   {1080, 2400, {100, 0, 60, 0}},
                   {0, 260, 1080, 1920},
                   {1, 2440 / 1920.0f}},
        // Rounded corners beside a landscape view: the insets leave the view
        // as it was, since it is narrower than what they leave.
        ScreenCase{"WideWithRoundedCorners",
                   {1920, 1080, {0, 80, 0, 80}},
                   {656.25f, 0, 607.5f, 1080},
                   {1, 1}},
        // Insets that leave a tall screen narrower shrink the view.
        ScreenCase{"InsetsAtTheSidesOfATallScreen",
                   {1080, 2400, {0, 90, 0, 90}},
                   {90, 400, 900, 1600},
                   {1, 2400 / 1600.0f}},
        ScreenCase{"InsetsAskingForMoreThanTheScreenLeaveAPixel",
                   {100, 100, {300, 0, 100, 0}},
                   {49.71875f, 74, 0.5625f, 1},
                   {1, 149}},
        ScreenCase{"NoPixelsIsOnePixel", {0, 0}, {0.21875f, 0, 0.5625f, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CameraPoints, YGoesDownOnTheScreenAndUpInTheWorld) {
    const Camera camera;
    EXPECT_EQ(camera.screenToWorld({540, 960}), (Vec3{0, 0, 0}));
    EXPECT_EQ(camera.screenToWorld({540 + 192, 960 + 384}), (Vec3{1, -2, 0}));
    EXPECT_EQ(camera.worldToScreen({1, -2, 7}), (Vec2{540 + 192, 960 + 384}));
}

class ScreenToCanvas : public EngineFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenToCanvas, ScreenPointsLandOnTheSameCanvasPlaceOnEveryScreen) {
    buildList(R"(["Main"])");
    scene("Main", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Piece", "rect": {"pivot": [0, 0], "anchoredPosition": [-432, -768],
                                    "size": [216, 216]},
         "rotation": [0, 0, 90]}]}])");
    load("Main");
    auto& display = engine().system<engine::Display>();
    display.setScreen(GetParam());
    const ScreenRect view = display.camera().view();
    auto viewPoint = [&](float u, float v) { // u, v: 0..1 across the view from its top-left
        return Vec2{view.x + u * view.width, view.y + v * view.height};
    };

    const Vec2 centre = display.screenToLocal(object("Canvas"), viewPoint(0.5f, 0.5f));
    EXPECT_NEAR(centre.x, 0, 1e-2);
    EXPECT_NEAR(centre.y, 0, 1e-2);
    const Vec2 corner = display.screenToLocal(object("Canvas"), viewPoint(0, 0));
    EXPECT_NEAR(corner.x, -540, 1e-2);
    EXPECT_NEAR(corner.y, 960, 1e-2);

    // The piece's pivot sits 108 x 192 canvas units from the view's lower-left corner, and the
    // piece is turned a quarter turn anticlockwise, so its own y axis points left: a
    // point 10 canvas units to the right of its pivot is at local (0, -10).
    const Vec2 pivot = viewPoint(108.0f / 1080.0f, 1 - 192.0f / 1920.0f);
    const Vec2 right = {pivot.x + 10 * view.width / 1080.0f, pivot.y};
    const Vec2 local = display.screenToLocal(object("Canvas/Piece"), right);
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, -10, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenToCanvas,
                         ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400},
                                           Screen{1920, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

} // namespace
