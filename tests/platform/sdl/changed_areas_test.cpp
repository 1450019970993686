// Painting only the areas that changed: the areas themselves (joined, never overlapping,
// few, grown around what must be painted whole), and paints of the draw list in changed
// areas over the picture kept from the paint before, which must give the picture of a
// fresh whole paint of the same items.
#ifdef QUORBEL_HAVE_SDL
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/changed_areas.hpp"
#include "platform/sdl/offscreen.hpp"
#include "support/draw_items.hpp"
#include "support/game_harness.hpp"

namespace {

using engine::DrawItem;
using engine::DrawKind;
using engine::sdl::ChangedAreas;
using engine::sdl::PixelBox;

constexpr PixelBox kView{0, 0, 540, 960};

void expectApartAndCovering(const ChangedAreas& areas, const std::vector<PixelBox>& added) {
    const auto all = areas.areas();
    EXPECT_LE(all.size(), ChangedAreas::kMaxAreas);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(kView.contains(all[i]));
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i].intersects(all[j])) << "areas " << i << " and " << j;
    }
    for (const PixelBox& box : added) {
        const PixelBox inside = box.cut(kView);
        std::int64_t covered = 0;
        for (const PixelBox& a : all)
            covered += a.cut(inside).area();
        EXPECT_EQ(covered, inside.area()) << "a box added is covered";
    }
}

ChangedAreas areasOf(const std::vector<PixelBox>& boxes) {
    ChangedAreas areas;
    areas.reset(kView);
    for (const PixelBox& b : boxes)
        areas.add(b);
    return areas;
}

TEST(ChangedAreas, BoxesAreJoinedWhenTheyOverlapOrLieCloseAndKeptApartOtherwise) {
    struct Case {
        const char* name;
        std::vector<PixelBox> boxes;
        std::size_t areas;
    };
    const Case cases[] = {
        {"one box", {{10, 10, 60, 60}}, 1},
        {"a box moved a little: before and after overlap", {{10, 10, 60, 60}, {14, 12, 64, 62}}, 1},
        {"two boxes side by side", {{10, 10, 60, 60}, {62, 10, 112, 60}}, 1},
        {"two small things far apart", {{10, 10, 30, 30}, {400, 900, 420, 920}}, 2},
        {"a third box bridges two areas",
         {{10, 10, 60, 60}, {300, 10, 350, 60}, {50, 10, 310, 60}},
         1},
        {"a box reaching out of the view is cut to it", {{-50, -50, 20, 20}}, 1},
        {"a box wholly outside the view is nothing", {{600, 0, 700, 50}}, 0},
        {"an empty box is nothing", {{10, 10, 10, 60}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedAreas areas = areasOf(c.boxes);
        EXPECT_EQ(areas.areas().size(), c.areas);
        expectApartAndCovering(areas, c.boxes);
    }
}

TEST(ChangedAreas, ManyScatteredBoxesBecomeAFewThatStillCoverThem) {
    ChangedAreas areas;
    areas.reset(kView);
    std::vector<PixelBox> added;
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 97) % 500, y = (i * 331) % 920;
        added.push_back({x, y, x + 12, y + 12});
        areas.add(added.back());
    }
    EXPECT_GE(areas.areas().size(), ChangedAreas::kMaxAreas / 2);
    EXPECT_LT(areas.area(), kView.area() / 2) << "not the whole view";
    expectApartAndCovering(areas, added);
}

TEST(ChangedAreas, ABoxToPaintWholeEndsInsideOneAreaOrOutsideAll) {
    struct Case {
        const char* name;
        std::vector<PixelBox> boxes;
        PixelBox whole;
        bool grows;
    };
    const Case cases[] = {
        {"an area crossing its edge grows to hold it",
         {{10, 10, 60, 60}},
         {40, 40, 200, 100},
         true},
        {"an area already holding it stays", {{10, 10, 300, 300}}, {40, 40, 200, 100}, false},
        {"an area away from it stays", {{10, 10, 60, 60}}, {300, 300, 400, 400}, false},
        {"two areas it reaches become one",
         {{10, 10, 40, 40}, {480, 10, 520, 40}},
         {30, 20, 500, 30},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedAreas areas = areasOf(c.boxes);
        bool grew = false;
        while (areas.enclose(c.whole))
            grew = true;
        EXPECT_EQ(grew, c.grows);
        for (const PixelBox& a : areas.areas())
            EXPECT_TRUE(!a.intersects(c.whole) || a.contains(c.whole));
        std::vector<PixelBox> all = c.boxes;
        if (c.grows) all.push_back(c.whole);
        expectApartAndCovering(areas, all);
    }
}

using testing_support::rect;

class ChangedAreasPainting : public ::testing::Test, public testing_support::GameHarness {};

// Each case paints a run of scenes one after another in changed areas, on a surface
// without alpha (a window's) and on one with it; after each, the picture must be the one
// a renderer that never painted before gives for that scene.
TEST_F(ChangedAreasPainting, GiveThePictureOfAFreshWholePaint) {
    using Change = void (*)(std::vector<DrawItem>&);
    enum class Paint { InPieces, Whole };
    struct Step {
        Change change;
        Paint paint;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // 19.2 pixels a unit on 108 x 192 pixels.
    auto scene = [] {
        std::vector<DrawItem> items = testing_support::oneOfEachKind();
        // A fill whose drawn width is not its source's: the copy is scaled.
        DrawItem bar = rect({0, -1}, {4.3f, 0.6f});
        bar.source = "ui/bar-track.svg";
        bar.style.fillMethod = engine::FillMethod::Horizontal;
        bar.style.fillAmount = 0.37f;
        DrawItem clipped = rect({0, 1}, {4, 1}, {0, 0, 1, 0.6f});
        clipped.clip = engine::ClipRect{{-1, 0}, {1, 2}};
        DrawItem mover = rect({-2, -1.2f}, {0.5f, 0.5f}, {1, 0, 0, 0.8f});
        items.insert(items.end(), {bar, clipped, mover});
        return items;
    };
    const Change nothing = [](std::vector<DrawItem>&) {};
    const Change moveCell = [](std::vector<DrawItem>& s) { s[2].placement.centre.x += 0.15f; };
    const Change moveText = [](std::vector<DrawItem>& s) { s[3].placement.centre.y -= 0.1f; };
    const Change turnMore = [](std::vector<DrawItem>& s) { s[4].placement.rotation += 7; };
    const Change moverOverBar = [](std::vector<DrawItem>& s) {
        s[7].placement.centre.x += 0.23f; // across the scaled fill's cut
    };
    const Change widenClip = [](std::vector<DrawItem>& s) { s[6].clip->max.x += 0.3f; };
    const Change fillMore = [](std::vector<DrawItem>& s) { s[5].style.fillAmount += 0.05f; };
    const Change hideCell = [](std::vector<DrawItem>& s) { s[2].style.tint.a = 0; };
    const Change insertMiddle = [](std::vector<DrawItem>& s) {
        s.insert(s.begin() + 3, rect({1, 2}, {0.6f, 0.6f}, {1, 1, 0, 1}));
    };
    const Change dropMiddle = [](std::vector<DrawItem>& s) { s.erase(s.begin() + 3); };
    const Change swapTwo = [](std::vector<DrawItem>& s) { std::swap(s[2], s[3]); };
    const Change newText = [](std::vector<DrawItem>& s) { s[3].source = "IIII"; };
    const Change tintBackdrop = [](std::vector<DrawItem>& s) {
        s[0].style.tint = {1, 0.5f, 0.5f, 1};
    };
    const Change dropBackdrop = [](std::vector<DrawItem>& s) { s.erase(s.begin()); };
    const Case cases[] = {
        {"a cell keeps moving",
         {{moveCell, Paint::InPieces}, {moveCell, Paint::InPieces}, {moveCell, Paint::InPieces}}},
        {"a text moves, then a cell", {{moveText, Paint::InPieces}, {moveCell, Paint::InPieces}}},
        {"a turned item turns", {{turnMore, Paint::InPieces}, {turnMore, Paint::InPieces}}},
        {"a small thing passes over a scaled fill's edge",
         {{moverOverBar, Paint::InPieces},
          {moverOverBar, Paint::InPieces},
          {moverOverBar, Paint::InPieces},
          {moverOverBar, Paint::InPieces}}},
        {"the scaled fill grows", {{fillMore, Paint::InPieces}, {fillMore, Paint::InPieces}}},
        {"a clip widens", {{widenClip, Paint::InPieces}}},
        {"an item is hidden", {{hideCell, Paint::InPieces}}},
        {"an item comes in the middle of the order, then goes",
         {{insertMiddle, Paint::InPieces}, {dropMiddle, Paint::InPieces}}},
        {"an item goes from the middle", {{dropMiddle, Paint::InPieces}}},
        {"two items swap places in the order", {{swapTwo, Paint::InPieces}}},
        {"a text changes", {{newText, Paint::InPieces}}},
        {"the backdrop changes: the whole is painted",
         {{moveCell, Paint::InPieces}, {tintBackdrop, Paint::Whole}, {moveCell, Paint::InPieces}}},
        {"the backdrop goes", {{dropBackdrop, Paint::Whole}, {moveCell, Paint::InPieces}}},
        {"the same scene again paints nothing", {{nothing, Paint::InPieces}}},
    };
    constexpr std::int64_t kCanvas = 108 * 192;
    for (const Case& c : cases) {
        for (const bool opaque : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? "" : ", on a surface with alpha"));
            std::string error;
            const auto options = engine::sdl::OffscreenOptions{}.withOpaqueSurface(opaque);
            auto canvas =
                engine::sdl::OffscreenRenderer::create(engine(), {108, 192}, error, options);
            ASSERT_TRUE(canvas) << error;
            std::vector<DrawItem> items = scene();
            EXPECT_TRUE(canvas->drawChanges(items)) << "the first paint";
            EXPECT_EQ(canvas->paintedPixels(), kCanvas) << "the first paint is whole";
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                SCOPED_TRACE("paint " + std::to_string(i + 1));
                const Step& step = c.steps[i];
                step.change(items);
                const bool painted = canvas->drawChanges(items);
                EXPECT_EQ(painted, step.change != nothing);
                if (painted && step.paint == Paint::InPieces) {
                    EXPECT_LT(canvas->paintedPixels(), kCanvas / 3);
                } else if (painted) {
                    EXPECT_EQ(canvas->paintedPixels(), kCanvas);
                }
                auto fresh = engine::sdl::OffscreenRenderer::create(engine(), {108, 192}, error,
                                                                    options.withKeptItems(false));
                ASSERT_TRUE(fresh) << error;
                fresh->draw(items);
                EXPECT_TRUE(canvas->read().data == fresh->read().data);
            }
        }
    }
}

} // namespace
#endif
