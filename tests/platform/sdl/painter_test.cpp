// Drawing the draw list offscreen: placement through the camera, fill, rotation, clip,
// tint, alpha, preserved aspect, text and the letterbox bars, read back pixel by pixel.
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/offscreen.hpp"
#include "support/draw_items.hpp"
#include "support/game_harness.hpp"

namespace {

using engine::DrawItem;
using engine::DrawKind;
using engine::FillMethod;
using engine::sdl::Pixels;
using engine::sdl::Rgba;

using testing_support::rect;

int brightness(Rgba c) {
    return std::min({c.r, c.g, c.b});
}

class Painting : public ::testing::Test, public testing_support::GameHarness {
public:
    /// Draws the items on a canvas of `size` pixels and reads it back.
    Pixels draw(const std::vector<DrawItem>& items, engine::Screen size = {108, 192},
                engine::sdl::OffscreenOptions options = {}) {
        std::string error;
        auto canvas = engine::sdl::OffscreenRenderer::create(engine(), size, error, options);
        EXPECT_TRUE(canvas) << error;
        if (!canvas) return {};
        canvas->draw(items);
        return canvas->read();
    }
};

// On 108 x 192 pixels the view is the whole canvas: 19.2 pixels a unit, the origin at
// pixel (54, 96), y up.
TEST_F(Painting, ItemsLandWhereTheCameraPutsThemAndShowOnlyWhatTheirStyleSays) {
    enum class Want { White, Red, Background, Painted, HalfWhite };
    struct Probe {
        int x, y;
        Want want;
    };
    struct Case {
        const char* name;
        std::vector<DrawItem> items;
        std::vector<Probe> probes;
    };
    auto filled = [](FillMethod method, float amount, engine::Vec2 size) {
        DrawItem item = rect({0, 0}, size);
        item.style.fillMethod = method;
        item.style.fillAmount = amount;
        return item;
    };
    auto turned = [] {
        DrawItem item = rect({0, 0}, {4, 0.5f});
        item.placement.rotation = 90;
        return item;
    };
    auto clipped = [] {
        DrawItem item = rect({0, 0}, {4, 4});
        item.clip = engine::ClipRect{{-2, -2}, {0, 2}};
        return item;
    };
    auto clippedBy = [](engine::ClipRect clip) {
        DrawItem item = rect({0, 0}, {2, 2});
        item.clip = clip;
        return item;
    };
    // Numbers no layout should give, as a damaged file can: nothing is drawn from them,
    // and no float beyond an int becomes one.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    auto sprite = [](const char* path, engine::Vec2 size, engine::Color tint, bool keepAspect) {
        DrawItem item = rect({0, 0}, size, tint);
        item.source = path;
        item.style.preserveAspect = keepAspect;
        return item;
    };
    const std::vector<Case> cases = {
        {"a plain rectangle of its tint, centred",
         {rect({0, 0}, {2, 2}, {1, 0, 0, 1})},
         {{54, 96, Want::Red}, {54, 70, Want::Background}, {80, 96, Want::Background}}},
        {"world up is screen up",
         {rect({0, 2}, {1, 1})},
         {{54, 58, Want::White}, {54, 134, Want::Background}}},
        {"horizontal fill shows the left part",
         {filled(FillMethod::Horizontal, 0.5f, {4, 2})},
         {{30, 96, Want::White}, {80, 96, Want::Background}}},
        {"vertical fill shows the bottom part",
         {filled(FillMethod::Vertical, 0.25f, {2, 4})},
         {{54, 128, Want::White}, {54, 70, Want::Background}}},
        {"a fill of 0 shows nothing",
         {filled(FillMethod::Horizontal, 0, {4, 4})},
         {{54, 96, Want::Background}}},
        {"a quarter turn stands a bar upright",
         {turned()},
         {{54, 70, Want::White}, {80, 96, Want::Background}}},
        {"a clip rect cuts the item",
         {clipped()},
         {{40, 96, Want::White}, {70, 96, Want::Background}}},
        {"a clip reaching far past any screen cuts nothing off",
         {clippedBy({{-3e38f, -3e38f}, {3e38f, 3e38f}})},
         {{54, 96, Want::White}}},
        {"an item placed at no number, or sized without end, draws nothing",
         {rect({nan, 0}, {2, 2}), rect({0, 0}, {inf, 2}), rect({0, 0}, {nan, nan}),
          rect({0, 3}, {1, 1})},
         {{54, 96, Want::Background}, {54, 38, Want::White}}},
        {"alpha blends over what is below",
         {rect({0, 0}, {2, 2}, {1, 1, 1, 0.5f})},
         {{54, 96, Want::HalfWhite}}},
        {"a sprite is tinted",
         {sprite("cells/piece-cell.svg", {2, 2}, {1, 0, 0, 1}, false)},
         {{54, 96, Want::Red}, {54, 40, Want::Background}}},
        {"a sprite keeps its aspect when asked",
         {sprite("effects/points.svg", {4, 4}, {1, 1, 1, 1}, true)},
         {{54, 96, Want::Painted}, {54, 66, Want::Background}, {54, 126, Want::Background}}},
        {"and is stretched otherwise",
         {sprite("effects/points.svg", {4, 4}, {1, 1, 1, 1}, false)},
         {{54, 96, Want::Painted}, {54, 66, Want::Painted}}},
        {"a missing sprite draws nothing",
         {sprite("nowhere.svg", {4, 4}, {1, 1, 1, 1}, false)},
         {{54, 96, Want::Background}}},
    };
    const Pixels empty = draw({});
    ASSERT_EQ(empty.width, 108);
    const Rgba background = empty.at(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixels p = draw(c.items);
        ASSERT_EQ(p.width, 108);
        for (const Probe& probe : c.probes) {
            const Rgba seen = p.at(probe.x, probe.y);
            const std::string at = "at " + std::to_string(probe.x) + ", " + std::to_string(probe.y);
            switch (probe.want) {
            case Want::White:
                EXPECT_GT(brightness(seen), 250) << at;
                break;
            case Want::Red:
                EXPECT_TRUE(seen.r > 150 && seen.g < 40 && seen.b < 40)
                    << at << ": " << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b);
                break;
            case Want::Background:
                EXPECT_EQ(seen, background) << at;
                break;
            case Want::Painted:
                EXPECT_NE(seen, background) << at;
                break;
            case Want::HalfWhite:
                EXPECT_NEAR(seen.g, (background.g + 255) / 2, 3) << at;
                break;
            }
        }
    }
    EXPECT_NE(errors().find("nowhere.svg"), std::string::npos) << "a missing sprite is logged";
}

TEST_F(Painting, TextIsDrawnInItsColourAndAlignedInItsRect) {
    struct Case {
        engine::TextAlignment alignment;
        int inkFrom, inkTo; ///< where the ink must lie, in pixel columns
    };
    // A 4-unit wide rect (pixels 15.6 to 92.4) with "II" in it.
    const Case cases[] = {{engine::TextAlignment::Left, 15, 54},
                          {engine::TextAlignment::Center, 35, 73},
                          {engine::TextAlignment::Right, 54, 93}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        DrawItem text = rect({0, 0}, {4, 2}, {1, 1, 1, 1});
        text.kind = DrawKind::Text;
        text.source = "II";
        text.style.fontSize = 1.2f;
        text.style.bold = true;
        text.style.alignment = c.alignment;
        const Pixels p = draw({text});
        int inkLeft = 108, inkRight = -1;
        for (int y = 70; y < 122; ++y)
            for (int x = 0; x < 108; ++x)
                if (brightness(p.at(x, y)) > 200)
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        ASSERT_GE(inkRight, 0) << "no text drawn";
        EXPECT_GE(inkLeft, c.inkFrom);
        EXPECT_LE(inkRight, c.inkTo);
    }
}

// Text wider than its rect overflows it, unless the style shrinks it to fit: then it is
// drawn at the largest size that fits, whatever its alignment, and text that fits already
// keeps its size.
TEST_F(Painting, TextThatShrinksToFitStaysInItsRect) {
    struct Case {
        const char* text;
        bool shrink;
        engine::TextAlignment alignment;
        bool inside;
    };
    // A 3-unit wide rect: pixels 25.2 to 82.8.
    const Case cases[] = {{"WWWWWW", false, engine::TextAlignment::Center, false},
                          {"WWWWWW", true, engine::TextAlignment::Center, true},
                          {"WWWWWW", true, engine::TextAlignment::Left, true},
                          {"WWWWWW", true, engine::TextAlignment::Right, true}};
    const auto inkOf = [&](const char* words, bool shrink, engine::TextAlignment alignment) {
        DrawItem text = rect({0, 0}, {3, 2}, {1, 1, 1, 1});
        text.kind = DrawKind::Text;
        text.source = words;
        text.style.fontSize = 1.0f;
        text.style.bold = true;
        text.style.alignment = alignment;
        text.style.shrinkToFit = shrink;
        const Pixels p = draw({text});
        int left = 108, right = -1, top = 192, bottom = -1;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 108; ++x)
                if (brightness(p.at(x, y)) > 60) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return std::array<int, 4>{left, right, top, bottom};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.shrink ? " shrunk" : "") + " " +
                     std::to_string(static_cast<int>(c.alignment)));
        const auto [left, right, top, bottom] = inkOf(c.text, c.shrink, c.alignment);
        ASSERT_GE(right, 0) << "no text drawn";
        EXPECT_EQ(left >= 25 && right <= 83, c.inside) << left << ".." << right;
    }
    const auto fits = inkOf("II", false, engine::TextAlignment::Center);
    EXPECT_EQ(inkOf("II", true, engine::TextAlignment::Center), fits) << "no smaller than needed";
}

TEST_F(Painting, AWiderScreenGetsBarsBesideTheView) {
    // 192 x 192: the view is 108 pixels wide, from x = 42 to 150; nothing is drawn on the bars.
    const Pixels p = draw({rect({0, 0}, {20, 20})}, {192, 192});
    ASSERT_EQ(p.width, 192);
    EXPECT_GT(brightness(p.at(96, 96)), 250);
    EXPECT_GT(brightness(p.at(43, 96)), 250);
    EXPECT_LT(brightness(p.at(40, 96)), 30) << "left bar";
    EXPECT_LT(brightness(p.at(152, 96)), 30) << "right bar";
}

// A window skips the frames whose picture would not change. Each case paints a scene,
// asks whether the changed scene would repeat it, then paints the changed scene: a repeat
// must leave every pixel as it was, and the changes that show must not be taken for one.
TEST_F(Painting, APaintIsTakenForARepeatOnlyWhenItWouldLeaveEveryPixel) {
    enum class Expect { Repeat, Changes, Redrawn };
    struct Case {
        const char* name;
        void (*change)(std::vector<DrawItem>&);
        Expect expect; ///< Redrawn: not taken for a repeat, pixels may or may not change
    };
    // 19.2 pixels a unit: a hundredth of a unit is a fifth of a pixel.
    auto scene = [] {
        std::vector<DrawItem> items{rect({0.02f, 0.02f}, {2, 2}, {1, 0, 0, 1}),
                                    rect({-1.5f, 3.02f}, {1, 1}), rect({1.5f, -3}, {1, 1})};
        items[1].source = "cells/piece-cell.svg";
        items[2].placement.rotation = 30;
        DrawItem text = rect({0, 4}, {4, 1});
        text.kind = DrawKind::Text;
        text.source = "II";
        text.style.fontSize = 0.8f;
        items.push_back(text);
        DrawItem clipped = rect({0, -1}, {4, 1}, {0, 0, 1, 1});
        clipped.clip = engine::ClipRect{{-1, -2}, {1, 0}};
        items.push_back(clipped);
        return items;
    };
    const Case cases[] = {
        {"nothing changes", [](std::vector<DrawItem>&) {}, Expect::Repeat},
        {"a rectangle moves a fifth of a pixel",
         [](std::vector<DrawItem>& s) { s[0].placement.centre.x += 0.01f; }, Expect::Repeat},
        {"a sprite moves a fifth of a pixel",
         [](std::vector<DrawItem>& s) { s[1].placement.centre.y -= 0.01f; }, Expect::Repeat},
        {"an item that shows nothing is added",
         [](std::vector<DrawItem>& s) {
             s.push_back(rect({0, 0}, {3, 3}, {1, 1, 1, 0}));
         },
         Expect::Repeat},
        {"a rectangle moves two pixels",
         [](std::vector<DrawItem>& s) { s[0].placement.centre.x += 0.1f; }, Expect::Changes},
        {"a rectangle changes colour",
         [](std::vector<DrawItem>& s) {
             s[0].style.tint = {0, 1, 0, 1};
         },
         Expect::Changes},
        {"a sprite becomes another",
         [](std::vector<DrawItem>& s) { s[1].source = "effects/points.svg"; }, Expect::Changes},
        {"a sprite is tinted",
         [](std::vector<DrawItem>& s) {
             s[1].style.tint = {1, 0, 0, 1};
         },
         Expect::Changes},
        {"a text changes", [](std::vector<DrawItem>& s) { s[3].source = "IIII"; }, Expect::Changes},
        {"a clip widens", [](std::vector<DrawItem>& s) { s[4].clip->max.x = 2; }, Expect::Changes},
        {"a fill shrinks",
         [](std::vector<DrawItem>& s) {
             s[0].style.fillMethod = FillMethod::Horizontal;
             s[0].style.fillAmount = 0.5f;
         },
         Expect::Changes},
        {"two items swap places in the order",
         [](std::vector<DrawItem>& s) { std::swap(s[0], s[4]); }, Expect::Changes},
        {"an item goes", [](std::vector<DrawItem>& s) { s.pop_back(); }, Expect::Changes},
        {"a turned item, drawn between pixels, moves a fifth of a pixel",
         [](std::vector<DrawItem>& s) { s[2].placement.centre.x += 0.01f; }, Expect::Redrawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto canvas = engine::sdl::OffscreenRenderer::create(engine(), {108, 192}, error);
        ASSERT_TRUE(canvas) << error;
        const std::vector<DrawItem> before = scene();
        EXPECT_FALSE(canvas->wouldRepeat(before)) << "nothing has been drawn yet";
        canvas->draw(before);
        const Pixels first = canvas->read();
        std::vector<DrawItem> after = before;
        c.change(after);
        EXPECT_EQ(canvas->wouldRepeat(after), c.expect == Expect::Repeat);
        canvas->draw(after);
        const Pixels second = canvas->read();
        ASSERT_EQ(second.width, first.width);
        if (c.expect == Expect::Repeat) {
            EXPECT_TRUE(second.data == first.data);
        } else if (c.expect == Expect::Changes) {
            EXPECT_FALSE(second.data == first.data);
        }
        EXPECT_TRUE(canvas->wouldRepeat(after)) << "the changed scene is now the one drawn";
    }
}

// A paint starts from the kept picture of the leading items that did not change. Each case
// paints a run of scenes one after another, on a surface with alpha and on one without
// (a window's); after each, the picture must be the one a renderer that never painted
// before gives for that scene.
TEST_F(Painting, StartingFromTheItemsThatStayedGivesThePictureOfAFreshPaint) {
    using Change = void (*)(std::vector<DrawItem>&);
    struct Case {
        const char* name;
        std::vector<Change> paints; ///< each changes the scene before it is painted
    };
    const auto scene = testing_support::oneOfEachKind;
    const Change nothing = [](std::vector<DrawItem>&) {};
    const Change moveCell = [](std::vector<DrawItem>& s) { s[2].placement.centre.x += 0.1f; };
    const Change moveText = [](std::vector<DrawItem>& s) { s[3].placement.centre.y -= 0.1f; };
    const Change moveBar = [](std::vector<DrawItem>& s) { s[1].placement.centre.y += 0.1f; };
    const Change tintBackdrop = [](std::vector<DrawItem>& s) {
        s[0].style.tint = {1, 0.5f, 0.5f, 1};
    };
    const Change dropLast = [](std::vector<DrawItem>& s) { s.pop_back(); };
    const Change putFirst = [](std::vector<DrawItem>& s) {
        s.insert(s.begin(), rect({0, 0}, {2, 2}, {1, 0, 0, 1}));
    };
    const Case cases[] = {
        {"one item above the backdrop keeps moving", {nothing, moveCell, moveCell, moveCell}},
        {"a higher item moves, then a lower one", {nothing, moveText, moveText, moveBar, moveBar}},
        {"the backdrop changes under the kept picture",
         {nothing, moveCell, moveCell, tintBackdrop}},
        {"the scene loses items down to the kept ones",
         {nothing, moveText, moveText, dropLast, dropLast, dropLast, dropLast}},
        {"an item comes in under everything", {nothing, moveCell, moveCell, putFirst, moveCell}},
        {"the same scene again after the kept picture", {nothing, moveCell, moveCell, nothing}},
    };
    for (const Case& c : cases) {
        for (const bool opaque : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? ", on a surface without alpha" : ""));
            std::string error;
            auto canvas = engine::sdl::OffscreenRenderer::create(
                engine(), {108, 192}, error,
                engine::sdl::OffscreenOptions().withOpaqueSurface(opaque));
            ASSERT_TRUE(canvas) << error;
            std::vector<DrawItem> items = scene();
            for (std::size_t i = 0; i < c.paints.size(); ++i) {
                SCOPED_TRACE("paint " + std::to_string(i));
                c.paints[i](items);
                canvas->draw(items);
                const Pixels painted = canvas->read();
                const Pixels fresh = draw(
                    items, {108, 192}, engine::sdl::OffscreenOptions().withOpaqueSurface(opaque));
                ASSERT_EQ(painted.width, fresh.width);
                EXPECT_TRUE(painted.data == fresh.data);
            }
        }
    }
}

TEST(SvgAspect, ComesFromTheViewBoxOrTheSize) {
    struct Case {
        const char* svg;
        std::optional<float> aspect;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 112">)", 240.0f / 112},
        {R"(<svg viewBox='0,0,128,128' width="10" height="20">)", 1.0f},
        {R"(<svg width="30px" height="10px">)", 3.0f},
        {R"(<svg data-viewBox="0 0 1 9" width="2" height="1">)", 2.0f},
        {R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        {R"(<rect viewBox="0 0 2 1"/>)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto aspect = engine::sdl::svgAspect(c.svg);
        ASSERT_EQ(aspect.has_value(), c.aspect.has_value());
        if (aspect) {
            EXPECT_FLOAT_EQ(*aspect, *c.aspect);
        }
    }
}

} // namespace
#endif
