// UI rects: layout against the parent's rect, the "rect" key of scene files, the room a
// template's rect takes, and the world places that come out of a canvas.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

struct LayoutCase {
    const char* name;
    Vec2 parentPivot; ///< the parent is 400 x 200
    const char* childRect;
    Vec2 size;
    Vec2 localPosition;
    Vec2 localMin; ///< the child's rect in its own space
};

class RectLayout : public EngineFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, SizeAndPlaceFollowAnchorsAndPivots) {
    const LayoutCase& c = GetParam();
    buildList(R"(["Main"])");
    scene("Main", R"([{"name": "Parent", "rect": {"size": [400, 200], "pivot": [)" +
                      std::to_string(c.parentPivot.x) + ", " + std::to_string(c.parentPivot.y) +
                      R"(]}, "children": [{"name": "Child", "position": [7, 7, 3], "rect": )" +
                      c.childRect + "}]}]");
    load("Main");
    const engine::SceneObject& child = object("Parent/Child");
    ASSERT_NE(child.rect(), nullptr);
    expectNear(child.rect()->size(), c.size, "size");
    EXPECT_FLOAT_EQ(child.rect()->width(), c.size.x);
    EXPECT_FLOAT_EQ(child.rect()->height(), c.size.y);
    const Vec3 p = child.localPosition();
    expectNear({p.x, p.y}, c.localPosition, "local position");
    EXPECT_FLOAT_EQ(p.z, 3) << "the rect places x and y only";
    expectNear(child.rect()->localMin(), c.localMin, "rect corner");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"Defaults", {0.5f, 0.5f}, "{}", {100, 100}, {0, 0}, {-50, -50}},
        LayoutCase{"PinnedBottomLeft",
                   {0.5f, 0.5f},
                   R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                       "anchoredPosition": [10, 20], "size": [50, 30]})",
                   {50, 30},
                   {-190, -80},
                   {0, 0}},
        LayoutCase{"StretchedOverTheParent",
                   {0.5f, 0.5f},
                   R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})",
                   {400, 200},
                   {0, 0},
                   {-200, -100}},
        LayoutCase{"StretchedWithAnInset",
                   {0.5f, 0.5f},
                   R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -40]})",
                   {380, 160},
                   {0, 0},
                   {-190, -80}},
        LayoutCase{"BarAlongTheTop",
                   {0.5f, 0.5f},
                   R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "anchoredPosition": [0, -10], "size": [0, 50]})",
                   {400, 50},
                   {0, 90},
                   {-200, -50}},
        LayoutCase{"ParentPivotAtItsCorner",
                   {0, 0},
                   R"({"anchoredPosition": [5, 5]})",
                   {100, 100},
                   {205, 105},
                   {-50, -50}},
        LayoutCase{"ChildPivotAtItsTopRight",
                   {0.5f, 0.5f},
                   R"({"pivot": [1, 1], "size": [60, 40]})",
                   {60, 40},
                   {0, 0},
                   {-60, -40}},
        LayoutCase{"PartAnchorsWithAnOffCentrePivot",
                   {0.5f, 0.5f},
                   R"({"anchorMin": [0.25, 0], "anchorMax": [0.75, 0.5], "pivot": [0, 0],
                       "size": [10, 0]})",
                   {210, 100},
                   {-100, -100},
                   {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

class Rects : public EngineFixture {
protected:
    void SetUp() override { buildList(R"(["Main"])"); }
};

TEST_F(Rects, SetLocalPositionMovesTheAnchoredPositionAndRoundTrips) {
    scene("Main", R"([{"name": "Parent", "rect": {"size": [400, 200]}, "children": [
        {"name": "Child", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0]}}]}])");
    load("Main");
    engine::SceneObject& child = object("Parent/Child");
    engine::UiRect& rect = *child.rect();

    child.setLocalPosition({150, -60, 2});
    EXPECT_EQ(child.localPosition(), (Vec3{150, -60, 2}));
    expectNear(rect.anchoredPosition(), {-50, 40}, "measured from the lower-right corner");

    // The anchored position is what stays when the parent changes size.
    object("Parent").rect()->setSizeDelta({600, 200});
    EXPECT_EQ(child.localPosition(), (Vec3{250, -60, 2}));

    child.setPosition({10, 20, 0});
    const Vec3 world = child.position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 20, 1e-4);
}

TEST_F(Rects, WithoutAParentRectTheSizeIsTheSizeDeltaAndAnchorsDoNotMatter) {
    scene("Main", R"([{"name": "Plain", "children": [
        {"name": "Free", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "anchoredPosition": [3, 4], "size": [30, 40]}}]}])");
    load("Main");
    const engine::SceneObject& free = object("Plain/Free");
    expectNear(free.rect()->size(), {30, 40}, "size");
    EXPECT_EQ(free.localPosition(), (Vec3{3, 4, 0}));
}

TEST_F(Rects, AnObjectGivenARectInCodeStaysWhereItWas) {
    scene("Main", R"([{"name": "Parent", "rect": {"size": [400, 200]}, "children": [
        {"name": "Child", "position": [12, 34, 5]}]}])");
    load("Main");
    engine::SceneObject& child = object("Parent/Child");
    child.addRect();
    EXPECT_EQ(child.localPosition(), (Vec3{12, 34, 5}));
}

TEST_F(Rects, ACanvasPlacesItsRectsInWorldUnits) {
    // The canvas's own rect in the file is overridden: canvases are always 1080 x 1920.
    scene("Main", R"([{"name": "Canvas", "rect": {"size": [10, 10]},
        "components": [{"type": "Canvas"}], "children": [
        {"name": "TopRight", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1]}},
        {"name": "Left", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                   "anchoredPosition": [96, 192]}}]}])");
    load("Main");
    const engine::SceneObject& canvas = object("Canvas");
    expectNear(canvas.rect()->size(), {1080, 1920}, "canvas size");
    EXPECT_FLOAT_EQ(canvas.lossyScale().x, 10.0f / 1920.0f);

    // The view is 10 units tall and 5.625 wide, so its top-right corner is (2.8125, 5).
    const Vec3 corner = object("Canvas/TopRight").position();
    EXPECT_NEAR(corner.x, 2.8125, 1e-5);
    EXPECT_NEAR(corner.y, 5, 1e-5);
    const Vec3 left = object("Canvas/Left").position();
    EXPECT_NEAR(left.x, -2.8125 + 0.5, 1e-5);
    EXPECT_NEAR(left.y, 1, 1e-5);
}

struct BrokenRect {
    const char* name;
    const char* rect;
    const char* mustSay;
};

class BrokenRects : public Rects, public ::testing::WithParamInterface<BrokenRect> {};

TEST_P(BrokenRects, FailTheLoadNamingTheKey) {
    scene("Main", std::string(R"([{"name": "A", "children": [{"name": "B", "rect": )") +
                      GetParam().rect + "}]}]");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    const std::string message = errors();
    EXPECT_NE(message.find("object 'A/B': 'rect': "), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mustSay), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRects,
    ::testing::Values(
        BrokenRect{"NotAnObject", "[1, 2]", "expected an object"},
        BrokenRect{"UnknownKey", R"({"sizeDelta": [1, 2]})", "unknown key 'sizeDelta'"},
        BrokenRect{"OneNumber", R"({"pivot": [1]})", "'pivot': expected [x, y]"},
        BrokenRect{"Text", R"({"anchorMax": ["a", 1]})", "'anchorMax': expected [x, y]"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ExtentCase {
    const char* name;
    const char* root; ///< the template's root object
    Vec2 extent;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateExtents : public Rects, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(TemplateExtents, AreTheRootRectsSizeTimesTheRootsScale) {
    asset("templates/cell.json", std::string(R"({"template": )") + GetParam().root + "}");
    const auto tmpl = engine().assets().templateAt("templates/cell.json");
    expectNear(engine::templateRectExtent(*tmpl), GetParam().extent, "extent");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateExtents,
    ::testing::Values(
        ExtentCase{"NoRectIsTheDefaultSize", R"({"name": "T"})", {100, 100}},
        ExtentCase{"RectSize", R"({"name": "T", "rect": {"size": [40, 30]}})", {40, 30}},
        ExtentCase{"ScaledRect",
                   R"({"name": "T", "scale": [0.5, 2, 3], "rect": {"size": [40, 30]}})",
                   {20, 60}},
        ExtentCase{"ScaledDefaultSize", R"({"name": "T", "scale": [0.25, 0.5, 1]})", {25, 50}},
        ExtentCase{"AnchorsStretchNothingWithoutAParent",
                   R"({"name": "T", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                       "size": [10, 12]}})",
                   {10, 12}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
