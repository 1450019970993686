// The real scenes on screens of other shapes than the 9:16 view, headless: a tall phone
// with a notch, a tablet and a phone held sideways. The backdrops reach the top and the
// bottom of the screen, every button on the screen lies inside the safe area, and a player taps
// PLAY and drags pieces onto the board there as on the reference screen.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/camera.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/board/Grid.hpp"
#include "game/board/GridSquare.hpp"
#include "support/menu_fixture.hpp"

namespace {

using engine::Screen;
using engine::Vec2;
using testing_support::MenuFixture;

struct ShapeCase {
    const char* name;
    Screen screen;
};

class ScreenShapes : public MenuFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override { freshStart(); }
    const engine::Camera& camera() { return engine().system<engine::Display>().camera(); }

    /// The screen box {left, top, right, bottom} of an object's UI rect.
    std::array<float, 4> screenBox(const engine::SceneObject& o) {
        const engine::UiRect& rect = *o.rect();
        const Vec2 min = rect.localMin();
        const Vec2 max = min + rect.size();
        const Vec2 a = camera().worldToScreen(o.transformPoint({min.x, min.y, 0}));
        const Vec2 b = camera().worldToScreen(o.transformPoint({max.x, max.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    /// From the top of the screen to the bottom, across the view's width at least.
    void expectCoversTheScreen(const std::string& path) {
        const auto box = screenBox(object(path));
        const Screen s = camera().screen();
        const engine::ScreenRect view = camera().view();
        EXPECT_LE(box[0], view.x + 0.5f) << path;
        EXPECT_LE(box[1], 0.5f) << path;
        EXPECT_GE(box[2], view.x + view.width - 0.5f) << path;
        EXPECT_GE(box[3], static_cast<float>(s.height) - 0.5f) << path;
    }

    /// Every shown button of the scene that is on the screen lies inside the safe area.
    void expectButtonsInTheSafeArea() {
        const Screen s = camera().screen();
        int buttons = 0;
        engine().world().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.getComponent<engine::Button>() || !o.rect()) return;
            const auto box = screenBox(o);
            // Outside what is drawn (a panel waiting beside the view to slide in) is unseen.
            const engine::ScreenRect view = camera().view();
            if (box[2] <= view.x || box[3] <= 0 || box[0] >= view.x + view.width ||
                box[1] >= static_cast<float>(s.height))
                return;
            ++buttons;
            SCOPED_TRACE(o.name());
            EXPECT_GE(box[0], static_cast<float>(s.safe.left) - 0.5f);
            EXPECT_GE(box[1], static_cast<float>(s.safe.top) - 0.5f);
            EXPECT_LE(box[2], static_cast<float>(s.width - s.safe.right) + 0.5f);
            EXPECT_LE(box[3], static_cast<float>(s.height - s.safe.bottom) + 0.5f);
        });
        EXPECT_GT(buttons, 0);
    }

    int filledSquares() {
        int filled = 0;
        for (const auto& square : object("Canvas/Board").getComponent<quorbel::Grid>()->squares())
            filled += square->getComponent<quorbel::GridSquare>()->SquareOccupied ? 1 : 0;
        return filled;
    }
};

TEST_P(ScreenShapes, BackdropsCoverTheScreenButtonsStaySafeAndThePlayGoesOn) {
    engine().system<engine::Display>().setScreen(GetParam().screen);
    open("MainMenu");
    seconds(2); // the buttons have come in
    expectCoversTheScreen("Backdrop/Picture");
    expectButtonsInTheSafeArea();

    click("Canvas/Buttons/Play");
    step(2);
    ASSERT_EQ(scene(), "Game") << errors();
    step(30);
    expectCoversTheScreen("Backdrop/Picture");
    expectButtonsInTheSafeArea();
    ASSERT_EQ(filledSquares(), 0);
    ASSERT_TRUE(playAMove());
    step(30);
    EXPECT_GT(filledSquares(), 0) << "a piece dragged by the pointer lands on the board";

    // Turned back to the view's own shape, the backdrop is the view again.
    engine().system<engine::Display>().setScreen({1080, 1920});
    step();
    const auto box = screenBox(object("Backdrop/Picture"));
    EXPECT_NEAR(box[0], 0, 0.5f);
    EXPECT_NEAR(box[3], 1920, 0.5f);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapes,
    ::testing::Values(ShapeCase{"TallPhoneWithANotch", {1080, 2400, {110, 0, 60, 0}}},
                      ShapeCase{"Tablet", {1536, 2048, {}}},
                      ShapeCase{"SidewaysWithRoundedCorners", {2400, 1080, {0, 120, 40, 120}}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
