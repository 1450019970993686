// The camera: a 9:16 view letterboxed inside screens of any shape, and screen points
// turned into world points and into the local space of UI rects.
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
};

class Letterbox : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Letterbox, TheViewFitsTheScreenAndPointsMapThroughIt) {
    const ScreenCase& c = GetParam();
    const Camera camera(c.screen);
    EXPECT_EQ(camera.view(), c.view);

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
    ::testing::Values(ScreenCase{"Reference", {1080, 1920}, {0, 0, 1080, 1920}},
                      ScreenCase{"SameShapeLarger", {2160, 3840}, {0, 0, 2160, 3840}},
                      ScreenCase{"TallBarsAboveAndBelow", {1080, 2400}, {0, 240, 1080, 1920}},
                      ScreenCase{"WideBarsLeftAndRight", {1920, 1080}, {656.25f, 0, 607.5f, 1080}},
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
        {"name": "Piece", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                    "anchoredPosition": [108, 192], "size": [216, 216]},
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

    // The piece's pivot sits 108 x 192 canvas units from the lower-left corner, and the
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
