// The draw list: exactly what is shown, in drawing order, placed in world units, with
// a version that moves only when the picture changes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "support/allocations.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::DrawItem;
using engine::DrawKind;
using engine::Vec2;
using testing_support::EngineFixture;

constexpr float kUnit = 10.0f / 1920.0f; // one canvas unit in world units

constexpr std::string_view kScene = R"([
  {"name": "World", "children": [
    {"name": "Tree", "position": [1, 2], "scale": [2, 2, 1], "rotation": [0, 0, 30],
     "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tree.png", "sortingOrder": 10,
                                                          "size": [2, 3], "color": "#ff000080"}}]},
    {"name": "Ground", "components": [{"type": "SpriteRenderer",
                                       "fields": {"sprite": "ground.png", "sortingOrder": -5}}]}]},
  {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Panel", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, -20], "size": [0, 200]},
     "components": [{"type": "Image", "fields": {"sprite": "panel.png"}}], "children": [
      {"name": "Title", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "TextLabel", "fields": {"text": "Quorbel", "fontSize": 48,
                       "color": "#102030", "alignment": "Left", "bold": true}}]},
      {"name": "Bar", "components": [{"type": "Image", "fields": {"sprite": "bar.png",
                       "fillMethod": "Horizontal", "fillAmount": 1.5, "preserveAspect": true}}]}]},
    {"name": "Hidden", "active": false, "children": [
      {"name": "Inside", "components": [{"type": "Image", "fields": {"sprite": "inside.png"}}]}]},
    {"name": "Photo", "rect": {"pivot": [0, 0], "anchoredPosition": [100, 100], "size": [100, 50]},
     "rotation": [0, 0, 90], "components": [{"type": "RawImage", "fields": {"texture": "photo.png"}}]},
    {"name": "Window", "rect": {"anchoredPosition": [0, -600], "size": [200, 200]},
     "components": [{"type": "RectMask"}], "children": [
      {"name": "Scroll", "rect": {"size": [200, 800]},
       "components": [{"type": "Image", "fields": {"sprite": "list.png"}}]}]},
    {"name": "Overlay", "rect": {"anchoredPosition": [-300, 0]},
     "components": [{"type": "Canvas", "fields": {"sortingOrder": 20}}], "children": [
      {"name": "Badge", "components": [{"type": "Image", "fields": {"sprite": "badge.png"}}]}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": -10}}], "children": [
    {"name": "Backdrop", "components": [{"type": "Image", "fields": {"tint": [0, 0, 1, 1]}}]}]}
])";

const std::vector<std::string> kShown = {
    "Image ",         "Sprite ground.png", "Image panel.png",
    "Text Quorbel",   "Image bar.png",     "RawImage photo.png",
    "Image list.png", "Sprite tree.png",   "Image badge.png"};

std::string describe(const DrawItem& item) {
    static const char* const kinds[] = {"Image", "RawImage", "Text", "Sprite"};
    return std::string(kinds[static_cast<int>(item.kind)]) + " " + item.source;
}

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

class DrawLists : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", kScene);
        load("Main");
        list = &engine().system<engine::DrawList>();
        step();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const DrawItem& item : list->items())
            out.push_back(describe(item));
        return out;
    }
    const DrawItem& item(const std::string& description) const {
        for (const DrawItem& i : list->items())
            if (describe(i) == description) return i;
        throw std::runtime_error("not drawn: " + description);
    }
    engine::DrawList* list = nullptr;
};

TEST_F(DrawLists, HoldWhatIsShownLayerByLayerAndInSceneOrderWithinACanvas) {
    EXPECT_EQ(shown(), kShown);
}

struct ChangeCase {
    const char* name;
    std::function<void(EngineFixture&)> change;
    std::vector<std::string> shown;
};

class DrawListChanges : public DrawLists, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DrawListChanges, FollowTheSceneNextFrame) {
    GetParam().change(*this);
    step();
    EXPECT_EQ(shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListChanges,
    ::testing::Values(ChangeCase{"HiddenParentTakesItsChildren",
                                 [](EngineFixture& f) { f.object("Hud/Panel").setActive(false); },
                                 {"Image ", "Sprite ground.png", "RawImage photo.png",
                                  "Image list.png", "Sprite tree.png", "Image badge.png"}},
                      ChangeCase{"ShownObjectTakesItsPlace",
                                 [](EngineFixture& f) { f.object("Hud/Hidden").setActive(true); },
                                 {"Image ", "Sprite ground.png", "Image panel.png", "Text Quorbel",
                                  "Image bar.png", "Image inside.png", "RawImage photo.png",
                                  "Image list.png", "Sprite tree.png", "Image badge.png"}},
                      ChangeCase{"HiddenCanvas",
                                 [](EngineFixture& f) { f.object("Hud").setActive(false); },
                                 {"Image ", "Sprite ground.png", "Sprite tree.png"}},
                      ChangeCase{"DestroyedWorldObject",
                                 [](EngineFixture& f) { f.engine().destroy(f.object("World")); },
                                 {"Image ", "Image panel.png", "Text Quorbel", "Image bar.png",
                                  "RawImage photo.png", "Image list.png", "Image badge.png"}},
                      ChangeCase{
                          "CanvasSortedBelowEverything",
                          [](EngineFixture& f) {
                              f.object("Hud").getComponent<engine::Canvas>()->setSortingOrder(-20);
                          },
                          {"Image panel.png", "Text Quorbel", "Image bar.png", "RawImage photo.png",
                           "Image list.png", "Image ", "Sprite ground.png", "Sprite tree.png",
                           "Image badge.png"}},
                      ChangeCase{"MovedToTheEndOfItsCanvas",
                                 [](EngineFixture& f) {
                                     f.object("Hud/Panel").setParent(&f.object("Hud/Window"));
                                 },
                                 {"Image ", "Sprite ground.png", "RawImage photo.png",
                                  "Image list.png", "Image panel.png", "Text Quorbel",
                                  "Image bar.png", "Sprite tree.png", "Image badge.png"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawLists, PlaceRectsAndSpritesInWorldUnits) {
    // The top bar: full width, 200 units tall, 20 below the top edge.
    const auto& panel = item("Image panel.png").placement;
    expectNear(panel.centre, {0, (960 - 20 - 100) * kUnit}, "panel centre");
    expectNear(panel.size, {1080 * kUnit, 200 * kUnit}, "panel size");
    EXPECT_FLOAT_EQ(panel.rotation, 0);

    // Turned a quarter about its lower-left pivot at (100, 100): its centre (50, 25)
    // from the pivot swings to (-25, 50).
    const auto& photo = item("RawImage photo.png").placement;
    expectNear(photo.centre, {75 * kUnit, 150 * kUnit}, "photo centre");
    expectNear(photo.size, {100 * kUnit, 50 * kUnit}, "photo size");
    EXPECT_FLOAT_EQ(photo.rotation, 90);

    // A canvas inside the HUD is laid out like any rect below it.
    const auto& badge = item("Image badge.png").placement;
    expectNear(badge.centre, {-300 * kUnit, 0}, "badge centre");
    expectNear(badge.size, {100 * kUnit, 100 * kUnit}, "badge size");

    const DrawItem& tree = item("Sprite tree.png");
    expectNear(tree.placement.centre, {1, 2}, "tree centre");
    expectNear(tree.placement.size, {4, 6}, "tree size, scaled");
    EXPECT_FLOAT_EQ(tree.placement.rotation, 30);
    EXPECT_FLOAT_EQ(tree.style.tint.a, 128.0f / 255.0f);
}

TEST_F(DrawLists, CarryEachGraphicsLook) {
    const DrawItem& title = item("Text Quorbel");
    EXPECT_NEAR(title.style.fontSize, 48 * kUnit, 1e-6) << "text height in world units";
    EXPECT_EQ(title.style.alignment, engine::TextAlignment::Left);
    EXPECT_TRUE(title.style.bold);
    EXPECT_FLOAT_EQ(title.style.tint.b, 0x30 / 255.0f);

    const DrawItem& bar = item("Image bar.png");
    EXPECT_EQ(bar.style.fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar.style.fillAmount, 1) << "kept within 0..1";
    EXPECT_TRUE(bar.style.preserveAspect);

    EXPECT_EQ(item("Image ").style.tint, (engine::Color{0, 0, 1, 1}));
}

TEST_F(DrawLists, ClipWhatIsBelowAMask) {
    const DrawItem& scroll = item("Image list.png");
    ASSERT_TRUE(scroll.clip.has_value());
    expectNear(scroll.clip->min, {-100 * kUnit, -700 * kUnit}, "clip min");
    expectNear(scroll.clip->max, {100 * kUnit, -500 * kUnit}, "clip max");
    EXPECT_FALSE(item("Image panel.png").clip.has_value());
}

TEST_F(DrawLists, TheVersionMovesOnlyWhenThePictureChanges) {
    const auto still = list->version();
    step(3);
    EXPECT_EQ(list->version(), still);

    object("Hud/Panel/Title").getComponent<engine::TextLabel>()->setText("Paused");
    step();
    const auto retitled = list->version();
    EXPECT_NE(retitled, still);
    step();
    EXPECT_EQ(list->version(), retitled);

    object("World/Tree").setLocalPosition({1, 2.5f, 0});
    step();
    EXPECT_NE(list->version(), retitled);

    const auto moved = list->version();
    object("Hud/Photo").setActive(false);
    object("Hud/Photo").setActive(true);
    step();
    EXPECT_EQ(list->version(), moved) << "hidden and shown again within the frame";

    object("Hud/Photo").setActive(false);
    step();
    EXPECT_NE(list->version(), moved);
}

TEST_F(DrawLists, ASteadySceneIsRebuiltWithoutAllocating) {
    list->rebuild();
    auto& title = *object("Hud/Panel/Title").getComponent<engine::TextLabel>();
    const long before = testing_support::allocationCount();
    title.setText("Paused"); // changed and changed back: the scene is walked again
    title.setText("Quorbel");
    const auto walks = list->walks();
    list->rebuild();
    EXPECT_EQ(list->walks(), walks + 1);
    EXPECT_EQ(testing_support::allocationCount(), before);
    EXPECT_EQ(shown(), kShown);
}

} // namespace

namespace {

class DisabledButtons : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Level", "components": [{"type": "Image", "fields": {"sprite": "b.svg"}},
                                             {"type": "Button"}],
             "children": [{"name": "Label", "components": [{"type": "TextLabel", "fields": {"text": "2"}}]}]}]}])");
        load("Main");
        engine().system<engine::DrawList>(); // the list is made on first use
        step();
    }
    engine::Color tintOf(const std::string& source) {
        for (const auto& i : engine().system<engine::DrawList>().items())
            if (i.source == source) return i.style.tint;
        throw std::runtime_error("not drawn: " + source);
    }
};

TEST_F(DisabledButtons, AreDrawnDimmedWithWhatIsOnThem) {
    EXPECT_EQ(tintOf("b.svg"), (engine::Color{1, 1, 1, 1}));
    object("Canvas/Level").getComponent<engine::Button>()->setInteractable(false);
    step();
    for (const char* source : {"b.svg", "2"}) {
        const engine::Color c = tintOf(source);
        EXPECT_LT(c.r, 0.6f) << source;
        EXPECT_LT(c.a, 1.0f) << source;
    }
    object("Canvas/Level").getComponent<engine::Button>()->setInteractable(true);
    step();
    EXPECT_EQ(tintOf("b.svg"), (engine::Color{1, 1, 1, 1}));
}

} // namespace
