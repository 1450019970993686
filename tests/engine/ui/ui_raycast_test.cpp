// The pointer's raycast: the topmost graphic under a point that takes the pointer.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "support/engine_fixture.hpp"
#include "support/pointer.hpp"

namespace {

using engine::Vec2;
using testing_support::EngineFixture;
using testing_support::Pointer;

// Positions in canvas units. "Front" is drawn over "Back" although it comes first.
constexpr std::string_view kScene = R"([
  {"name": "Front", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Popup", "rect": {"anchoredPosition": [0, 600], "size": [300, 200]},
     "components": [{"type": "Image"}]}]},
  {"name": "Back", "components": [{"type": "Canvas"}], "children": [
    {"name": "Floor", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image"}]},
    {"name": "Card", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}], "children": [
      {"name": "Badge", "rect": {"anchoredPosition": [100, 100]}, "components": [{"type": "Image"}]}]},
    {"name": "Cover", "rect": {"anchoredPosition": [-200, 0], "size": [200, 800]},
     "components": [{"type": "Image"}]},
    {"name": "Caption", "rect": {"anchoredPosition": [0, -100], "size": [400, 100]},
     "components": [{"type": "TextLabel", "fields": {"text": "lets clicks through"}}]},
    {"name": "Glass", "rect": {"anchoredPosition": [150, -150]},
     "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Hidden", "active": false, "rect": {"size": [2000, 2000]},
     "components": [{"type": "Image"}]},
    {"name": "Window", "rect": {"anchoredPosition": [0, -600], "size": [200, 200]},
     "components": [{"type": "RectMask"}], "children": [
      {"name": "Content", "rect": {"size": [600, 200]}, "components": [{"type": "RawImage"}]}]}]}
])";

class Raycast : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", kScene);
        load("Main");
    }
    std::string hitAt(Vec2 canvas) {
        engine::Graphic* g =
            engine().system<engine::EventSystem>().raycast(Pointer(*this).canvasPoint(canvas));
        return g ? g->gameObject().path() : "nothing";
    }
};

struct HitCase {
    const char* name;
    Vec2 at;
    const char* hit;
};

class RaycastHits : public Raycast, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RaycastHits, TheTopmostGraphicThatTakesThePointerWins) {
    EXPECT_EQ(hitAt(GetParam().at), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastHits,
    ::testing::Values(HitCase{"HigherCanvasOverLower", {0, 600}, "Front/Popup"},
                      HitCase{"BesideThePopup", {400, 600}, "Back/Floor"},
                      HitCase{"Parent", {0, 0}, "Back/Card"},
                      HitCase{"ChildOverParent", {100, 100}, "Back/Card/Badge"},
                      HitCase{"LaterSiblingOverEarlier", {-150, 0}, "Back/Cover"},
                      HitCase{"TextLetsThrough", {0, -100}, "Back/Card"},
                      HitCase{"NoRaycastTargetLetsThrough", {150, -150}, "Back/Card"},
                      HitCase{"InsideAMask", {90, -600}, "Back/Window/Content"},
                      HitCase{"ClippedByTheMask", {250, -600}, "Back/Floor"},
                      HitCase{"RectEdgeCounts", {200, 0}, "Back/Card"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ChangeCase {
    const char* name;
    std::function<void(EngineFixture&)> change;
    Vec2 at;
    const char* hit;
};

class RaycastAfter : public Raycast, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RaycastAfter, OnlyWhatIsShownIsHit) {
    GetParam().change(*this);
    EXPECT_EQ(hitAt(GetParam().at), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastAfter,
    ::testing::Values(
        ChangeCase{"HiddenChild",
                   [](EngineFixture& f) { f.object("Back/Card/Badge").setActive(false); },
                   {100, 100},
                   "Back/Card"},
        ChangeCase{"HiddenParentHidesItsChildren",
                   [](EngineFixture& f) { f.object("Back/Card").setActive(false); },
                   {100, 100},
                   "Back/Floor"},
        ChangeCase{"HiddenCanvas",
                   [](EngineFixture& f) { f.object("Front").setActive(false); },
                   {0, 600},
                   "Back/Floor"},
        ChangeCase{"ShownAgain",
                   [](EngineFixture& f) { f.object("Back/Hidden").setActive(true); },
                   {0, 600},
                   "Front/Popup"},
        ChangeCase{"ShownAgainOnItsCanvas",
                   [](EngineFixture& f) { f.object("Back/Hidden").setActive(true); },
                   {0, 0},
                   "Back/Hidden"},
        ChangeCase{"DestroyedThisFrame",
                   [](EngineFixture& f) { f.engine().destroy(f.object("Back/Card")); },
                   {0, 0},
                   "Back/Floor"},
        ChangeCase{"EqualSortingOrderKeepsSceneOrder",
                   [](EngineFixture& f) {
                       f.object("Front").getComponent<engine::Canvas>()->setSortingOrder(0);
                   },
                   {0, 600},
                   "Back/Floor"},
        ChangeCase{"MovedAway",
                   [](EngineFixture& f) {
                       f.object("Front/Popup").setLocalPosition({0, -900, 0});
                   },
                   {0, 600},
                   "Back/Floor"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Raycast, ThePointerOnALetterboxBarHitsNothing) {
    engine().system<engine::Display>().setScreen({1920, 1080});
    EXPECT_EQ(engine().system<engine::EventSystem>().raycast({10, 540}), nullptr);
    EXPECT_EQ(hitAt({0, 600}), "Front/Popup");
}

} // namespace
