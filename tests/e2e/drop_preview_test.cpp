// Aiming a piece: while it is dragged, the squares a release would fill show its cells in
// the colour they would take, and the rows, columns and blocks it would complete light
// up; where the drop would be refused nothing is shown, and letting go puts it all away.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/DropPreview.hpp"
#include "support/aiming_fixture.hpp"

namespace {

using testing_support::AimingFixture;
using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

class Aiming : public AimingFixture {
public:
    /// Presses piece i and holds it where a release would put its corner on (row, col).
    void hold(int i, int row, int col) { holdAt(i, releasePointFor(i, row, col)); }
    std::string placedPicture() {
        // The picture a placed cell shows in the board's colour now.
        std::string picture;
        for (const auto& e : grid().squareTextureData->activeSquareTextures)
            if (e.squareColor == grid().currentColor()) picture = e.texture;
        return picture;
    }
};

float distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> out;
    for (int s = from; s < to; s += step)
        out.push_back(s);
    return out;
}

TEST_F(Aiming, ThePreviewShowsThePieceInItsColourAndGoesWhenItIsPlaced) {
    deal(0, "l-up");
    hold(0, 2, 4);
    const std::vector<int> covered = coveredBy(0, 2, 4);
    EXPECT_EQ(showing("Piece"), covered);
    EXPECT_EQ(showing("Lit"), std::vector<int>{}) << "nothing would be completed";
    EXPECT_EQ(overlay(covered.front(), "Piece").getComponent<engine::Image>()->sprite,
              placedPicture());
    const auto cellAlpha = [&] {
        return piece(0).cells().front()->getComponent<engine::Image>()->tint.a;
    };
    EXPECT_LT(cellAlpha(), 1) << "the held piece lets the preview show through";
    letGo();
    EXPECT_EQ(showing("Piece"), std::vector<int>{});
    EXPECT_EQ(cellAlpha(), 1) << "the cells, dealt again, are whole";
    for (int s : covered)
        EXPECT_TRUE(grid().square(static_cast<std::size_t>(s)).SquareOccupied) << s;
}

struct Lines {
    const char* name;
    std::vector<int> before; ///< occupied before the piece comes
    const char* shape;       ///< what the piece is
    int row, col;            ///< where it is held
    std::vector<int> lit;    ///< the squares of the lines it would complete
};
void PrintTo(const Lines& c, std::ostream* out) {
    *out << c.name;
}

std::vector<int> without(std::vector<int> all, const std::vector<int>& gone) {
    std::erase_if(all, [&](int s) { return std::find(gone.begin(), gone.end(), s) != gone.end(); });
    return all;
}

class LinesItWouldComplete : public Aiming, public ::testing::WithParamInterface<Lines> {};

TEST_P(LinesItWouldComplete, LightUpWhileItIsHeldThere) {
    const Lines& c = GetParam();
    for (int s : c.before)
        occupy({s});
    deal(0, c.shape);
    hold(0, c.row, c.col);
    ASSERT_FALSE(showing("Piece").empty()) << "the drop would be taken";
    EXPECT_EQ(showing("Lit"), c.lit);
    letGo();
    EXPECT_EQ(showing("Lit"), std::vector<int>{}) << "the lights go with the drop";
}

INSTANTIATE_TEST_SUITE_P(, LinesItWouldComplete,
                         ::testing::Values(
                             // The top row but its last square; a single cell there completes it.
                             Lines{"ARow", range(0, 8), "single", 0, 8, range(0, 9)},
                             // The first column but its bottom square.
                             Lines{"AColumn", range(0, 72, 9), "single", 8, 0, range(0, 81, 9)},
                             // The top-left block but its middle square.
                             Lines{"ABlock",
                                   without({0, 1, 2, 9, 10, 11, 18, 19, 20}, {10}),
                                   "single",
                                   1,
                                   1,
                                   {0, 1, 2, 9, 10, 11, 18, 19, 20}},
                             // Row 0 and column 8 but their shared corner: one cell completes both.
                             Lines{"ARowAndAColumnAtOnce",
                                   without(
                                       [] {
                                           std::vector<int> v = range(0, 9);
                                           for (int s : range(17, 81, 9))
                                               v.push_back(s);
                                           return v;
                                       }(),
                                       {8}),
                                   "single", 0, 8,
                                   [] {
                                       std::vector<int> v = range(0, 9);
                                       for (int s : range(17, 81, 9))
                                           v.push_back(s);
                                       std::sort(v.begin(), v.end());
                                       return v;
                                   }()},
                             // A bar of three filling the gap of row 4.
                             Lines{"ARowByABar", without(range(36, 45), {39, 40, 41}), "bar-h3", 4,
                                   3, range(36, 45)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Aiming, WhereTheDropWouldBeRefusedNothingIsShown) {
    occupy({40});
    deal(0, "square-3");
    hold(0, 3, 3); // one of its cells over the occupied middle square
    EXPECT_EQ(showing("Piece"), std::vector<int>{});
    EXPECT_EQ(showing("Lit"), std::vector<int>{});
    letGo();
    EXPECT_TRUE(piece(0).IsOnStartPosition()) << "refused";
    step(30); // its glide back
    EXPECT_EQ(piece(0).cells().front()->getComponent<engine::Image>()->tint.a, 1);
    EXPECT_EQ(errors(), "");
}

TEST_F(Aiming, ARefusedDropGlidesBackToItsPlaceWhileTheRulesSeeItThereAtOnce) {
    occupy({40});
    deal(0, "square-3");
    hold(0, 3, 3);
    const engine::Vec3 letGoAt = piece(0).gameObject().position();
    letGo();
    EXPECT_TRUE(piece(0).IsOnStartPosition()) << "back in the tray for the rules at once";
    ASSERT_EQ(objectsNamed("Glide"), 1) << "a copy flies back";
    engine::SceneObject* glide = nullptr;
    engine().forEachObject([&](engine::SceneObject& o) {
        if (o.name() == "Glide") glide = &o;
    });
    const auto cellAlpha = [&] {
        return piece(0).cells().front()->getComponent<engine::Image>()->tint.a;
    };
    EXPECT_EQ(cellAlpha(), 0) << "the piece itself waits unseen";
    const float startDistance = distance(glide->position(), piece(0).gameObject().position());
    const float flight = distance(letGoAt, piece(0).gameObject().position());
    EXPECT_LT(distance(glide->position(), letGoAt), flight / 2)
        << "it starts from where the piece was let go";
    step(4);
    const float midway = distance(glide->position(), piece(0).gameObject().position());
    EXPECT_LT(midway, startDistance) << "it moves towards the tray";
    EXPECT_GT(midway, 0);
    step(20);
    EXPECT_EQ(objectsNamed("Glide"), 0) << "it lands and goes";
    EXPECT_EQ(cellAlpha(), 1);

    // Picked up again mid-flight, the piece shows at once and the copy goes.
    hold(0, 3, 3);
    letGo();
    ASSERT_EQ(objectsNamed("Glide"), 1);
    BasicPointer<PuzzleFixture> pointer(*this);
    const engine::Vec3 cell = piece(0).cells().front()->position();
    const engine::Vec2 at = pointer.canvasPoint(
        {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale});
    pointer.press(at); // three frames after letting go: the flight lasts eleven
    pointer.move(at + engine::Vec2{0, 80});
    pointer.move(at + engine::Vec2{0, 160});
    EXPECT_EQ(objectsNamed("Glide"), 0);
    EXPECT_EQ(cellAlpha(), 1);
    pointer.release(at + engine::Vec2{0, 160});
    EXPECT_EQ(errors(), "");
}

} // namespace
