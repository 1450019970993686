// Painting only what changed gives the very pixels of painting everything: the real scenes
// driven as a player drives them, each frame painted by the window's way (the changed areas
// over the picture kept from the frame before) and beside it painted whole on a canvas of
// its own, the two pictures compared pixel for pixel after every frame. A small change
// paints a small part of the window.
#ifdef QUORBEL_HAVE_SDL
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "platform/sdl/offscreen.hpp"
#include "support/game_harness.hpp"
#include "support/pointer.hpp"

namespace {

using engine::sdl::OffscreenOptions;
using engine::sdl::OffscreenRenderer;
using engine::sdl::Pixels;

/// The real game painted two ways at once on canvases the window's size: as the window
/// paints (the changed areas over the picture kept from the frame before) and whole.
class TwoWayPainting : public testing_support::GameHarness {
public:
    static constexpr engine::Screen kScreen{540, 960};
    static constexpr std::int64_t kWindowPixels = std::int64_t{kScreen.width} * kScreen.height;

    std::unique_ptr<OffscreenRenderer> changed; ///< as the window paints
    std::unique_ptr<OffscreenRenderer> whole;   ///< every item, every frame
    std::uint64_t frame = 0;
    int inPieces = 0;   ///< frames painted in changed areas
    int mismatches = 0; ///< frames whose two pictures differ
    std::string firstMismatch;
    std::int64_t largest = 0; ///< the most pixels one frame painted the window's way

    void start(const std::string& scene) {
        ASSERT_TRUE(load(scene)) << errors();
        std::string error;
        const OffscreenOptions window = OffscreenOptions{}.withOpaqueSurface(true);
        changed = OffscreenRenderer::create(engine(), kScreen, error, window);
        ASSERT_TRUE(changed) << error;
        whole = OffscreenRenderer::create(engine(), kScreen, error,
                                          window.withKeptItems(false).withChangedAreasOnly(false));
        ASSERT_TRUE(whole) << error;
        step();
    }

    /// Frames as the window runs them: stepped, then painted both ways and compared.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            GameHarness::step();
            paintBothWays();
        }
    }
    void seconds(double s) { step(static_cast<int>(s * 60)); }
    void click(std::string_view path) {
        testing_support::BasicPointer<TwoWayPainting> pointer(*this);
        pointer.click(pointer.over(path));
    }
    /// Where the first cell of a tray piece is on the screen.
    [[nodiscard]] engine::Vec2 pieceAt(std::string_view path) {
        const engine::Vec3 cell =
            object(path).getComponent<quorbel::Shape>()->cells().front()->position();
        return engine().system<engine::Display>().camera().worldToScreen(cell);
    }

private:
    void paintBothWays() {
        ++frame;
        changed->setFrame(frame);
        whole->setFrame(frame);
        if (changed->drawChanges()) {
            const std::int64_t p = changed->paintedPixels();
            inPieces += p < kWindowPixels ? 1 : 0;
            largest = std::max(largest, p);
        }
        whole->draw();
        const Pixels a = changed->read(), b = whole->read();
        if (a.data == b.data) return;
        if (mismatches++ == 0) firstMismatch = describe(a, b);
    }

    std::string describe(const Pixels& a, const Pixels& b) {
        std::string at = "frame " + std::to_string(frame) + " of " + engine().activeSceneName();
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (!(a.at(x, y) == b.at(x, y)))
                    return at + ", first at " + std::to_string(x) + ", " + std::to_string(y);
        return at + ": another size";
    }
};

struct Case {
    const char* name;
    const char* scene;
    std::function<void(TwoWayPainting&)> play;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ChangedAreasPaint : public ::testing::TestWithParam<Case>, public TwoWayPainting {};

TEST_P(ChangedAreasPaint, GiveThePixelsOfAWholePaint) {
    const Case& c = GetParam();
    start(c.scene);
    c.play(*this);
    EXPECT_EQ(mismatches, 0) << firstMismatch;
    EXPECT_GT(inPieces, 0) << "some frames were painted in changed areas";
    EXPECT_EQ(errors(), "");
}

// Drags the middle piece of the tray up over the board and drops it there.
void dragAPiece(TwoWayPainting& t) {
    t.seconds(1);
    const engine::Vec2 from = t.pieceAt("Canvas/Shape1");
    testing_support::BasicPointer<TwoWayPainting> pointer(t);
    pointer.drag(from, from + engine::Vec2{-60, -420}, 30);
    t.seconds(1); // the drop, a line cleared or not, the new pieces
}

const Case kCases[] = {
    {"SplashFillingItsBar", "Splash", [](TwoWayPainting& t) { t.seconds(4.5); }},
    {"SplashIntoTheMainMenu", "Splash", [](TwoWayPainting& t) { t.seconds(6.5); }},
    {"MainMenuDrifting", "MainMenu", [](TwoWayPainting& t) { t.seconds(6); }},
    {"SettingsPanelSlidingInAndOut", "MainMenu",
     [](TwoWayPainting& t) {
         t.seconds(3.5);
         t.click("Canvas/Settings");
         t.seconds(0.6);
         t.click("Canvas/Panel/Close");
         t.seconds(0.6);
     }},
    {"PlayIntoTheGame", "MainMenu",
     [](TwoWayPainting& t) {
         t.seconds(3.5);
         t.click("Canvas/Buttons/Play");
         t.seconds(1.5);
     }},
    {"TheFirstRunHintsHandOverTheBoard", "Game", [](TwoWayPainting& t) { t.seconds(3); }},
    {"APieceDraggedOverTheBoard", "Game", dragAPiece},
    {"ANoticeOverTheDriftingMenu", "MainMenu",
     [](TwoWayPainting& t) {
         t.seconds(2);
         t.engine().log().playerNotices().post("A notice\nover cells that move");
         t.seconds(2);
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ChangedAreasPaint, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A piece dragged over a full board follows the finger with its taken marks (over free
// squares it would be drawn on its landing, which changes only from square to square):
// each frame of the drag paints a small part of the window.
class DragPaint : public ::testing::Test, public TwoWayPainting {};

TEST_F(DragPaint, EachFrameOfADragPaintsAFractionOfTheWindow) {
    start("Game");
    seconds(1);
    auto& grid = *object("Canvas/Board").getComponent<quorbel::Grid>();
    for (std::size_t s = 0; s < grid.squares().size(); ++s)
        grid.square(s).PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
    seconds(0.1);
    const engine::Vec2 from = pieceAt("Canvas/Shape1");
    testing_support::BasicPointer<TwoWayPainting> pointer(*this);
    pointer.press(from);
    pointer.move(from + engine::Vec2{0, -100}); // picked up, grown to the board's size
    const int piecesBefore = inPieces;
    largest = 0;
    constexpr int kMoves = 40;
    for (int i = 1; i <= kMoves; ++i)
        pointer.move(from + engine::Vec2{-3.0f * static_cast<float>(i),
                                         -100.0f - 8.0f * static_cast<float>(i)});
    EXPECT_EQ(inPieces - piecesBefore, kMoves) << "every move painted in pieces";
    EXPECT_LT(largest, kWindowPixels / 8) << "the most one move painted";
    pointer.release(from);
    EXPECT_EQ(mismatches, 0) << firstMismatch;
    EXPECT_EQ(errors(), "");
}

} // namespace
#endif
