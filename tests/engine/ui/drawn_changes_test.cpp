// Change tracking of what is drawn: every change of a drawn field, made through its setter,
// a file's field, an object's transform, activity or hierarchy, a template or a tween, is
// seen by the next frame's draw list; a frame in which nothing changed does not walk the
// scene at all.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::DrawItem;
using engine::SceneObject;
using testing_support::EngineFixture;

// One object of every drawn component type, each field at a value its case below changes.
constexpr std::string_view kScene = R"([
  {"name": "World", "children": [
    {"name": "Tree", "position": [1, 2], "components": [{"type": "SpriteRenderer",
      "fields": {"sprite": "tree.png", "sortingOrder": 1, "size": [2, 3], "color": "#ff0000"}}]}]},
  {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Panel", "rect": {"size": [400, 200]},
     "components": [{"type": "Image", "fields": {"sprite": "panel.png", "fillMethod": "Horizontal"}}],
     "children": [
      {"name": "Title", "components": [{"type": "TextLabel", "fields": {"text": "Quorbel"}}]}]},
    {"name": "Photo", "components": [{"type": "RawImage", "fields": {"texture": "photo.png"}}]},
    {"name": "Play", "components": [{"type": "Image", "fields": {"sprite": "play.png"}},
                                    {"type": "Button"}]},
    {"name": "Window", "rect": {"size": [200, 200]}, "components": [{"type": "RectMask"}],
     "children": [{"name": "Scroll", "rect": {"size": [200, 800]},
                   "components": [{"type": "Image", "fields": {"sprite": "list.png"}}]}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": -10}}],
   "children": [{"name": "Backdrop", "components": [{"type": "Image"}]}]}
])";

// A copy of a template whose file changes a field of the template it nests.
constexpr std::string_view kBadge = R"({"template": {"name": "Badge", "children": [
  {"instance": "templates/dot.json", "fields": {"Image": {"sprite": "dot-red.png"}}}]}})";
constexpr std::string_view kDot = R"({"template": {"name": "Dot",
  "components": [{"type": "Image", "fields": {"sprite": "dot.png"}}]}})";

class DrawnChanges : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main", "Other"])");
        scene("Main", kScene);
        scene("Other", R"([{"name": "Hud", "components": [{"type": "Canvas"}]}])");
        asset("templates/badge.json", kBadge);
        asset("templates/dot.json", kDot);
        reload();
    }
    void reload() {
        load("Main");
        list = &engine().system<engine::DrawList>();
        step();
    }
    std::vector<DrawItem> items() const { return {list->items().begin(), list->items().end()}; }
    std::uint64_t drawnChanges() { return engine().world().changes().drawn(); }

    engine::DrawList* list = nullptr;
};

// --- Every field of every drawn type, written as a scene file writes it -----------------

struct FieldCase {
    const char* type;
    const char* field;
    const char* object;
    const char* value; ///< JSON, different from the scene's value
    bool drawn = true; ///< false: a field the picture does not show (the list stays)
};

const FieldCase kFieldCases[] = {
    {"Canvas", "sortingOrder", "Hud", "-20"},
    {"Image", "sprite", "Hud/Panel", R"("other.png")"},
    {"Image", "tint", "Hud/Panel", "[1, 0, 0, 1]"},
    {"Image", "fillAmount", "Hud/Panel", "0.5"},
    {"Image", "fillMethod", "Hud/Panel", R"("Vertical")"},
    {"Image", "preserveAspect", "Hud/Panel", "true"},
    {"Image", "raycastTarget", "Hud/Panel", "false", false},
    {"RawImage", "texture", "Hud/Photo", R"("other.png")"},
    {"RawImage", "tint", "Hud/Photo", "[0, 1, 0, 1]"},
    {"RawImage", "raycastTarget", "Hud/Photo", "false", false},
    {"TextLabel", "text", "Hud/Panel/Title", R"("Paused")"},
    {"TextLabel", "fontSize", "Hud/Panel/Title", "50"},
    {"TextLabel", "color", "Hud/Panel/Title", "[0, 0, 1, 1]"},
    {"TextLabel", "alignment", "Hud/Panel/Title", R"("Left")"},
    {"TextLabel", "bold", "Hud/Panel/Title", "true"},
    {"TextLabel", "shrinkToFit", "Hud/Panel/Title", "true"},
    {"TextLabel", "raycastTarget", "Hud/Panel/Title", "true", false},
    {"Button", "interactable", "Hud/Play", "false"},
    {"Button", "onClick", "Hud/Play", "[]", false},
    {"SpriteRenderer", "sprite", "World/Tree", R"("bush.png")"},
    {"SpriteRenderer", "color", "World/Tree", "[0, 0, 1, 1]"},
    {"SpriteRenderer", "sortingOrder", "World/Tree", "10"},
    {"SpriteRenderer", "size", "World/Tree", "[4, 4]"},
};

// A type is drawn when the draw list reads its instances: what draw_order.cpp looks for.
bool isDrawnType(const engine::TypeInfo& type) {
    if (type.kind != engine::TypeInfo::Kind::Component || !type.create) return false;
    const std::unique_ptr<engine::Object> instance = type.create();
    return dynamic_cast<engine::Graphic*>(instance.get()) ||
           dynamic_cast<engine::Canvas*>(instance.get()) ||
           dynamic_cast<engine::SpriteRenderer*>(instance.get()) ||
           dynamic_cast<engine::Button*>(instance.get()) ||
           dynamic_cast<engine::RectMask*>(instance.get());
}

TEST_F(DrawnChanges, EveryRegisteredFieldOfADrawnTypeHasACase) {
    std::set<std::pair<std::string, std::string>> covered;
    for (const FieldCase& c : kFieldCases)
        covered.emplace(c.type, c.field);
    int drawnTypes = 0;
    for (const engine::TypeInfo* type : registry_->all()) {
        if (!isDrawnType(*type)) continue;
        ++drawnTypes;
        for (const engine::FieldInfo& field : type->fields)
            EXPECT_TRUE(covered.contains({type->name, field.name}))
                << type->name << "." << field.name
                << " is drawn but has no case in kFieldCases: add one, with a value that "
                   "changes the picture (or drawn = false if it does not)";
    }
    EXPECT_GE(drawnTypes, 7) << "the drawn types are found from the registry";
}

TEST_F(DrawnChanges, AFieldWrittenAsAFileWritesItIsSeenByTheNextFrame) {
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        reload();
        const engine::TypeInfo* type = registry_->find(c.type);
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* field = type->findField(c.field);
        ASSERT_NE(field, nullptr);
        engine::Component* component = nullptr;
        for (const auto& owned : object(c.object).components())
            if (owned->typeInfo() == type) component = owned.get();
        ASSERT_NE(component, nullptr);

        const std::vector<DrawItem> before = items();
        const auto version = list->version();
        engine::AssetFieldContext ctx(engine().assets(), engine().registry());
        engine::applyField(*field, type->cast(*component), engine::Json::parse(c.value), ctx,
                           "test: ");
        step();
        if (c.drawn) {
            EXPECT_NE(items(), before);
            EXPECT_NE(list->version(), version);
        } else {
            EXPECT_EQ(items(), before);
            EXPECT_EQ(list->version(), version);
        }
    }
}

TEST_F(DrawnChanges, EveryKeyOfARectWrittenAsAFileWritesItIsSeenByTheNextFrame) {
    const engine::ObjectKeyInfo* rect = engine().registry().findObjectKey("rect");
    ASSERT_NE(rect, nullptr);
    for (const char* value :
         {R"({"size": [400, 200], "anchorMin": [0, 0]})",
          R"({"size": [400, 200], "anchorMax": [1, 1]})",
          R"({"size": [400, 200], "pivot": [0, 0]})",
          R"({"size": [400, 200], "anchoredPosition": [10, 10]})", R"({"size": [300, 100]})"}) {
        SCOPED_TRACE(value);
        reload();
        const std::vector<DrawItem> before = items();
        rect->apply(object("Hud/Panel"), engine::Json::parse(value));
        step();
        EXPECT_NE(items(), before);
    }
}

// --- Changes made by code -------------------------------------------------------------

struct ChangeCase {
    const char* name;
    std::function<void(DrawnChanges&)> change;
    int frames = 1; ///< a scene load happens at the end of its frame: one more
};

class CodeChanges : public DrawnChanges, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CodeChanges, AreSeenByTheNextFrame) {
    const std::vector<DrawItem> before = items();
    const auto version = list->version();
    GetParam().change(*this);
    step(GetParam().frames);
    EXPECT_NE(items(), before);
    EXPECT_NE(list->version(), version);
    EXPECT_EQ(errors(), "");
}

template <class T> T& component(DrawnChanges& f, std::string_view path) {
    return *f.object(path).getComponent<T>();
}
engine::UiRect& rectOf(DrawnChanges& f, std::string_view path) {
    return *f.object(path).rect();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeChanges,
    ::testing::Values(
        ChangeCase{"LocalPosition",
                   [](DrawnChanges& f) {
                       f.object("World/Tree").setLocalPosition({3, 2, 0});
                   }},
        ChangeCase{"LocalPositionOfARect",
                   [](DrawnChanges& f) {
                       f.object("Hud/Photo").setLocalPosition({50, 0, 0});
                   }},
        ChangeCase{"WorldPosition",
                   [](DrawnChanges& f) {
                       f.object("Hud/Photo").setPosition({1, 1, 0});
                   }},
        ChangeCase{"LocalScaleOfAParent",
                   [](DrawnChanges& f) {
                       f.object("World").setLocalScale({2, 2, 1});
                   }},
        ChangeCase{"Rotation",
                   [](DrawnChanges& f) {
                       f.object("Hud/Photo").setLocalEulerAngles({0, 0, 45});
                   }},
        ChangeCase{"AnchorMin",
                   [](DrawnChanges& f) {
                       rectOf(f, "Hud/Panel").setAnchorMin({0, 0});
                   }},
        ChangeCase{"AnchorMax",
                   [](DrawnChanges& f) {
                       rectOf(f, "Hud/Panel").setAnchorMax({1, 1});
                   }},
        ChangeCase{"Pivot",
                   [](DrawnChanges& f) {
                       rectOf(f, "Hud/Panel").setPivot({0, 0});
                   }},
        ChangeCase{"AnchoredPosition",
                   [](DrawnChanges& f) {
                       rectOf(f, "Hud/Panel").setAnchoredPosition({5, 0});
                   }},
        ChangeCase{"SizeDelta",
                   [](DrawnChanges& f) {
                       rectOf(f, "Hud/Panel").setSizeDelta({300, 200});
                   }},
        ChangeCase{"Hidden", [](DrawnChanges& f) { f.object("Hud/Photo").setActive(false); }},
        ChangeCase{"ParentHidden", [](DrawnChanges& f) { f.object("World").setActive(false); }},
        ChangeCase{
            "Reparented",
            [](DrawnChanges& f) { f.object("Hud/Photo").setParent(&f.object("Hud/Window")); }},
        ChangeCase{"MovedToTheEndOfItsSiblings",
                   [](DrawnChanges& f) {
                       SceneObject& panel = f.object("Hud/Panel");
                       panel.setParent(nullptr, false);
                       panel.setParent(&f.object("Hud"), false);
                   }},
        ChangeCase{
            "Created",
            [](DrawnChanges& f) {
                f.engine().createObject("New", &f.object("Hud")).addComponent<engine::Image>();
            }},
        ChangeCase{"ComponentAdded",
                   [](DrawnChanges& f) {
                       f.object("Hud/Photo").addComponent<engine::TextLabel>().setText("new");
                   }},
        ChangeCase{"MaskAdded",
                   [](DrawnChanges& f) { f.object("Hud/Panel").addComponent<engine::RectMask>(); }},
        ChangeCase{"CanvasAddedBelowACanvas",
                   [](DrawnChanges& f) { f.object("Hud/Play").addComponent<engine::Canvas>(); }},
        ChangeCase{"ObjectDestroyed",
                   [](DrawnChanges& f) { f.engine().destroy(f.object("Hud/Photo")); }},
        ChangeCase{"ComponentDestroyed",
                   [](DrawnChanges& f) {
                       f.engine().destroy(component<engine::RawImage>(f, "Hud/Photo"));
                   }},
        ChangeCase{"MaskDestroyed",
                   [](DrawnChanges& f) {
                       f.engine().destroy(component<engine::RectMask>(f, "Hud/Window"));
                   }},
        ChangeCase{"ButtonDisabled",
                   [](DrawnChanges& f) {
                       component<engine::Button>(f, "Hud/Play").setInteractable(false);
                   }},
        ChangeCase{"TemplateWithAnOverrideInstantiated",
                   [](DrawnChanges& f) {
                       f.engine().instantiate(
                           *f.engine().assets().templateAt("templates/badge.json"),
                           &f.object("Hud"));
                   }},
        ChangeCase{"SceneLoaded", [](DrawnChanges& f) { f.engine().loadScene("Other"); }, 2},
        ChangeCase{"ScaleTween",
                   [](DrawnChanges& f) {
                       f.engine().system<engine::Tweens>().scaleX(f.object("Hud/Panel"), 2, 1);
                   }},
        ChangeCase{
            "AnchoredPositionTween",
            [](DrawnChanges& f) {
                f.engine().system<engine::Tweens>().anchorPos(f.object("Hud/Panel"), {100, 0}, 1);
            }},
        ChangeCase{
            "RotationTween",
            [](DrawnChanges& f) {
                f.engine().system<engine::Tweens>().rotate(f.object("Hud/Photo"), {0, 0, 90}, 1);
            }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawnChanges, ATemplatesCopyIsDrawnWithItsOverrides) {
    engine().instantiate(*engine().assets().templateAt("templates/badge.json"), &object("Hud"));
    step();
    const auto drawn = items();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const DrawItem& i) { return i.source == "dot-red.png"; }));
}

// --- What is not a change ---------------------------------------------------------------

TEST_F(DrawnChanges, AFrameInWhichNothingChangedDoesNotWalkTheScene) {
    step(2);
    const auto walks = list->walks();
    const auto version = list->version();
    step(5);
    EXPECT_EQ(list->walks(), walks);
    EXPECT_EQ(list->version(), version);
}

TEST_F(DrawnChanges, SettingTheValueAFieldHasIsNoChange) {
    const auto changes = drawnChanges();
    auto& image = component<engine::Image>(*this, "Hud/Panel");
    image.setSprite("panel.png");
    image.setTint(image.tint());
    component<engine::TextLabel>(*this, "Hud/Panel/Title").setText("Quorbel");
    component<engine::Canvas>(*this, "Hud").setSortingOrder(5);
    component<engine::Button>(*this, "Hud/Play").setInteractable(true);
    component<engine::SpriteRenderer>(*this, "World/Tree").setSize({2, 3});
    object("World/Tree").setLocalPosition(object("World/Tree").localPosition());
    object("World/Tree").setLocalScale({1, 1, 1});
    object("Hud/Panel").rect()->setSizeDelta({400, 200});
    object("Hud/Photo").setActive(true);
    object("Hud/Photo").setParent(&object("Hud"));
    EXPECT_EQ(drawnChanges(), changes);

    const auto walks = list->walks();
    step();
    EXPECT_EQ(list->walks(), walks);
}

TEST_F(DrawnChanges, AValueChangedAndChangedBackWalksTheSceneButKeepsTheVersion) {
    const auto walks = list->walks();
    const auto version = list->version();
    auto& label = component<engine::TextLabel>(*this, "Hud/Panel/Title");
    label.setText("Paused");
    label.setText("Quorbel");
    step();
    EXPECT_EQ(list->walks(), walks + 1);
    EXPECT_EQ(list->version(), version) << "the picture is the one drawn before";
}

} // namespace
