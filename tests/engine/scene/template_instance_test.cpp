// Instances of templates and scenes written from a scene template: the objects come out
// as if written in full, and changes the template cannot take fail to load with a message
// that names the file, the object and the key or field.
#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::FieldBag;
using testing_support::Recorder;

class TemplateInstances : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        asset("templates/card.json", R"({"template": {
          "name": "Card", "rect": {"anchoredPosition": [1, 2], "size": [200, 220]},
          "components": [{"type": "FieldBag", "fields": {"count": 3, "text": "card"}}],
          "children": [
            {"name": "Face", "position": [0, 1], "components": [{"type": "Recorder"}]},
            {"name": "Badge", "children": [{"name": "Label", "components": [
              {"type": "FieldBag", "fields": {"text": "new"}}]}]}]}})");
    }

    const FieldBag& bag(std::string_view path) { return *object(path).getComponent<FieldBag>(); }

    /// templates/deep.json: a chain of objects named D, one level less than objects may nest.
    void deepTemplate() {
        std::string deep = R"({"name": "D"})";
        for (int i = 1; i < engine::SceneFileParser::maxObjectDepth - 1; ++i)
            deep = R"({"name": "D", "children": [)" + deep + "]}";
        asset("templates/deep.json", R"({"template": )" + deep + "}");
    }
};

TEST_F(TemplateInstances, AnInstanceChangesWhatItSaysAndKeepsTheRest) {
    scene("Main", R"([
      {"name": "Table", "children": [
        {"instance": "templates/card.json", "name": "Gold", "position": [5, 0],
         "rect": {"anchoredPosition": [9, 8]},
         "fields": {"FieldBag": {"text": "gold", "target": "Table/Gold/Face"}},
         "overrides": {"Face": {"active": false},
                       "Badge/Label": {"fields": {"FieldBag": {"count": 11}}}}},
        {"instance": "templates/card.json"}]}])");
    load("Main");
    EXPECT_EQ(bag("Table/Gold").text, "gold");
    EXPECT_EQ(bag("Table/Gold").count, 3)
        << "a field the instance leaves alone keeps the template's";
    EXPECT_EQ(bag("Table/Gold").target.get(), &object("Table/Gold/Face"))
        << "references in an instance are paths of the file that holds it";
    EXPECT_FALSE(object("Table/Gold/Face").activeSelf());
    EXPECT_EQ(object("Table/Gold/Face").localPosition(), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(bag("Table/Gold/Badge/Label").count, 11);
    EXPECT_EQ(bag("Table/Gold/Badge/Label").text, "new");

    // The second instance, of the same cached template, sees none of the first's changes.
    EXPECT_EQ(bag("Table/Card").text, "card");
    EXPECT_TRUE(object("Table/Card/Face").activeSelf());
    EXPECT_EQ(bag("Table/Card/Badge/Label").count, 7);

    const auto desc = engine().assets().scene("Main");
    const engine::ObjectDesc& gold = desc->roots[0].children[0];
    EXPECT_EQ(gold.position, (engine::Vec3{5, 0, 0}));
    EXPECT_EQ(gold.extras["rect"],
              engine::Json::parse(R"({"anchoredPosition": [9, 8], "size": [200, 220]})"))
        << "a rect is merged key by key";
}

TEST_F(TemplateInstances, ComponentsAndChildrenAreAddedAndRemoved) {
    scene("Main", R"([
      {"instance": "templates/card.json",
       "removeComponents": ["FieldBag"], "addComponents": [{"type": "Recorder"}],
       "removeChildren": ["Face"],
       "addChildren": [{"name": "Extra"}, {"instance": "templates/card.json", "name": "Inner"}],
       "overrides": {"Badge": {"addComponents": [{"type": "FieldBag", "fields": {"count": 2}}],
                               "removeChildren": ["Label"]}}}])");
    load("Main");
    engine::SceneObject& card = object("Card");
    EXPECT_EQ(card.getComponent<FieldBag>(), nullptr);
    EXPECT_NE(card.getComponent<Recorder>(), nullptr);
    ASSERT_EQ(card.childCount(), 3u);
    EXPECT_EQ(card.child(0).name(), "Badge");
    EXPECT_EQ(card.child(1).name(), "Extra");
    EXPECT_EQ(card.child(2).name(), "Inner");
    EXPECT_EQ(bag("Card/Badge").count, 2);
    EXPECT_EQ(engine().find("Card/Badge/Label"), nullptr);
    EXPECT_EQ(bag("Card/Inner").text, "card");
}

TEST_F(TemplateInstances, ATemplateMayBeAnInstanceOfAnother) {
    asset("templates/gold-card.json", R"({"template": {"instance": "templates/card.json",
        "name": "GoldCard", "fields": {"FieldBag": {"target": "Face"}},
        "overrides": {"Badge/Label": {"fields": {"FieldBag": {"text": "gold"}}}}}})");
    scene("Main", R"([{"name": "Holder", "components": [{"type": "FieldBag", "fields":
                       {"prefab": "templates/gold-card.json"}}]}])");
    load("Main");
    const auto& prefab = bag("Holder").prefab;
    ASSERT_TRUE(prefab);
    engine::SceneObject& made = engine().instantiate(*prefab);
    EXPECT_EQ(made.name(), "GoldCard");
    const FieldBag& root = *made.getComponent<FieldBag>();
    EXPECT_EQ(root.target.get(), made.find("Face"))
        << "at a template's root, its references stay paths from that root";
    EXPECT_EQ(made.find("Badge/Label")->getComponent<FieldBag>()->text, "gold");
}

TEST_F(TemplateInstances, AnInstanceMayNestAsDeepAsObjectsMay) {
    deepTemplate();
    scene("Main", R"([{"name": "A", "children": [{"instance": "templates/deep.json"}]}])");
    load("Main");
    std::string deepest = "A";
    for (int i = 1; i < engine::SceneFileParser::maxObjectDepth; ++i)
        deepest += "/D";
    EXPECT_NE(engine().find(deepest), nullptr);
}

TEST_F(TemplateInstances, ComponentsOfOneTypeAreNamedByTheirPlace) {
    asset("templates/pair.json", R"({"template": {"name": "Pair", "components": [
        {"type": "FieldBag", "fields": {"count": 1}}, {"type": "FieldBag", "fields": {"count": 2}}]}})");
    scene("Main",
          R"([{"instance": "templates/pair.json", "fields": {"FieldBag#2": {"text": "second"}}},
                      {"instance": "templates/pair.json", "name": "Other",
                       "removeComponents": ["FieldBag#1"]}])");
    load("Main");
    const auto desc = engine().assets().scene("Main");
    ASSERT_EQ(desc->roots[0].components.size(), 2u);
    EXPECT_EQ(desc->roots[0].components[0].fields, engine::Json::parse(R"({"count": 1})"));
    EXPECT_EQ(desc->roots[0].components[1].fields,
              engine::Json::parse(R"({"count": 2, "text": "second"})"));
    ASSERT_EQ(desc->roots[1].components.size(), 1u);
    EXPECT_EQ(desc->roots[1].components[0].fields, engine::Json::parse(R"({"count": 2})"));
}

TEST_F(TemplateInstances, ASceneIsWrittenFromASceneTemplate) {
    asset("templates/level.json", R"({"objects": [
        {"name": "Keep", "components": [{"type": "FieldBag", "fields": {"text": "base", "target": "Gone"}}]},
        {"name": "Gone"},
        {"name": "Board", "children": [{"name": "Title", "components": [{"type": "FieldBag"}]}]}]})");
    asset("scenes/Main.scene.json", R"({"scene": "Main", "base": "templates/level.json",
        "overrides": {"Keep": {"fields": {"FieldBag": {"target": "Board/Title"}}},
                      "Board/Title": {"fields": {"FieldBag": {"text": "LEVEL 2"}}}},
        "removeObjects": ["Gone"],
        "objects": [{"name": "More"}]})");
    load("Main");
    const auto& roots = engine().sceneRoots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Keep");
    EXPECT_EQ(roots[1]->name(), "Board");
    EXPECT_EQ(roots[2]->name(), "More");
    EXPECT_EQ(bag("Keep").text, "base");
    EXPECT_EQ(bag("Keep").target.get(), &object("Board/Title"));
    EXPECT_EQ(bag("Board/Title").text, "LEVEL 2");
}

TEST_F(TemplateInstances, ASceneTemplateMayBeWrittenFromAnother) {
    asset("templates/level.json", R"({"objects": [
        {"name": "Board", "components": [{"type": "FieldBag", "fields": {"text": "base", "count": 1}}]},
        {"name": "Tray"}]})");
    asset("templates/hard-level.json", R"({"base": "templates/level.json",
        "overrides": {"Board": {"fields": {"FieldBag": {"count": 9}}}},
        "removeObjects": ["Tray"]})");
    asset("scenes/Main.scene.json", R"({"scene": "Main", "base": "templates/hard-level.json",
        "overrides": {"Board": {"fields": {"FieldBag": {"text": "hard"}}}}})");
    load("Main");
    ASSERT_EQ(engine().sceneRoots().size(), 1u);
    EXPECT_EQ(bag("Board").text, "hard");
    EXPECT_EQ(bag("Board").count, 9) << "the middle template's change is kept";
}

struct BrokenInstance {
    const char* name;
    const char* objects;    ///< the scene's objects
    const char* mustSay[3]; ///< fragments the message must hold
};

void PrintTo(const BrokenInstance& c, std::ostream* os) {
    *os << c.name;
}

class BrokenInstances : public TemplateInstances,
                        public ::testing::WithParamInterface<BrokenInstance> {};

TEST_P(BrokenInstances, FailToLoadAndNameTheProblem) {
    // Templates that use one another in a cycle, and a chain deeper than templates may go.
    asset("templates/a.json", R"({"template": {"instance": "templates/b.json"}})");
    asset("templates/b.json",
          R"({"template": {"name": "B", "children": [{"instance": "templates/a.json"}]}})");
    asset("templates/self.json", R"({"template": {"instance": "templates/self.json"}})");
    constexpr int chain = static_cast<int>(engine::Assets::maxTemplateNesting) + 1;
    asset("templates/chain" + std::to_string(chain) + ".json", R"({"template": {"name": "End"}})");
    for (int i = 1; i < chain; ++i)
        asset("templates/chain" + std::to_string(i) + ".json",
              R"({"template": {"instance": "templates/chain)" + std::to_string(i + 1) +
                  R"(.json"}})");
    deepTemplate();
    asset("templates/kept.json", R"({"template": {"name": "Kept", "keepAcrossLoads": true}})");

    scene("Main", GetParam().objects);
    expectRefused("Main", GetParam().mustSay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInstances,
    ::testing::Values(
        BrokenInstance{
            "OverrideOfAMissingChild",
            R"([{"instance": "templates/card.json", "overrides": {"Badge/Lable": {"active": false}}}])",
            {"object 'Card'", "templates/card.json has no object 'Badge/Lable'"}},
        BrokenInstance{
            "FieldsOfAMissingComponent",
            R"([{"instance": "templates/card.json", "overrides": {"Face": {"fields": {"FieldBag": {"count": 1}}}}}])",
            {"object 'Card/Face'", "the object has no FieldBag component"}},
        BrokenInstance{
            "AMissingField",
            R"([{"instance": "templates/card.json", "name": "X", "fields": {"FieldBag": {"cuont": 1}}}])",
            {"object 'X'", "component FieldBag, field 'cuont'", "no such field"}},
        BrokenInstance{
            "AFieldOfARemovedComponent",
            R"([{"instance": "templates/card.json", "removeComponents": ["FieldBag"], "fields": {"FieldBag": {"count": 1}}}])",
            {"object 'Card'", "'fields': the object has no FieldBag component"}},
        BrokenInstance{"RemovingAMissingChild",
                       R"([{"instance": "templates/card.json", "removeChildren": ["Back"]}])",
                       {"object 'Card'", "'removeChildren'", "has no object 'Back'"}},
        BrokenInstance{
            "RemovingAChangedChild",
            R"([{"instance": "templates/card.json", "removeChildren": ["Badge"], "overrides": {"Badge/Label": {"active": false}}}])",
            {"object 'Card'", "'Badge' is removed, yet an override changes 'Badge/Label'"}},
        BrokenInstance{
            "RemovingAMissingComponent",
            R"([{"instance": "templates/card.json", "overrides": {"Face": {"removeComponents": ["FieldBag"]}}}])",
            {"object 'Card/Face'", "'removeComponents': the object has no FieldBag"}},
        BrokenInstance{
            "AComponentOutOfRange",
            R"([{"instance": "templates/card.json", "fields": {"FieldBag#2": {"count": 1}}}])",
            {"object 'Card'", "'FieldBag#2': the object has 1 FieldBag component"}},
        BrokenInstance{"ReplacingTheComponents",
                       R"([{"instance": "templates/card.json", "components": []}])",
                       {"object 'Card'", "cannot replace 'components'"}},
        BrokenInstance{
            "AnUnknownKey",
            R"([{"instance": "templates/card.json", "overrides": {"Face": {"positon": [1, 2]}}}])",
            {"object 'Card/Face'", "unknown key 'positon'"}},
        BrokenInstance{
            "ABadValue",
            R"([{"instance": "templates/card.json", "overrides": {"Face": {"position": "up"}}}])",
            {"object 'Card/Face'", "'position'"}},
        BrokenInstance{"ABadRect",
                       R"([{"instance": "templates/card.json", "rect": {"size": "big"}}])",
                       {"object 'Card'", "'rect'"}},
        BrokenInstance{
            "AnEmptyOverridePath",
            R"([{"instance": "templates/card.json", "overrides": {"": {"active": false}}}])",
            {"object 'Card'", "'overrides': '' is not the path of an object"}},
        BrokenInstance{
            "TwoSiblingsOfOneName",
            R"([{"instance": "templates/card.json", "overrides": {"Badge": {"name": "Face"}}}])",
            {"object 'Card'", "two children are named 'Face'"}},
        BrokenInstance{"ANameWithASlash",
                       R"([{"instance": "templates/card.json", "name": "A/B"}])",
                       {"contains '/'"}},
        BrokenInstance{"TheTemplatePathIsNotText",
                       R"([{"name": "A", "children": [{"instance": 3}]}])",
                       {"an object under 'A'", "'instance' must be the path of a template"}},
        BrokenInstance{"AMissingTemplate",
                       R"([{"instance": "templates/none.json"}])",
                       {"'instance': templates/none.json: no such file"}},
        BrokenInstance{"ATemplateOutsideTheFolder",
                       R"([{"instance": "../card.json"}])",
                       {"'instance'", "inside the assets folder"}},
        BrokenInstance{
            "ABrokenTemplateNamesItsFile",
            R"([{"instance": "templates/card.json", "addChildren": [{"instance": "templates/b.json", "name": "C"}]}])",
            {"templates/a.json", "cycle"}},
        BrokenInstance{"TemplatesInACycle",
                       R"([{"instance": "templates/a.json"}])",
                       {"templates/a.json -> templates/b.json -> templates/a.json"}},
        BrokenInstance{"ATemplateOfItself",
                       R"([{"instance": "templates/self.json"}])",
                       {"templates use one another in a cycle: templates/self.json -> "
                        "templates/self.json"}},
        BrokenInstance{"TemplatesNestedTooDeep",
                       R"([{"instance": "templates/chain1.json"}])",
                       {"templates nest deeper than 16 levels"}},
        BrokenInstance{
            "AddedChildrenNestedTooDeep",
            R"([{"instance": "templates/deep.json", "overrides": {"D": {"addChildren": [{"instance": "templates/deep.json"}]}}}])",
            {"object 'D/D/D'", "deeper than 100 levels"}},
        BrokenInstance{
            "AnInstanceTooDeepForItsPlace",
            R"([{"name": "A", "children": [{"name": "B", "children": [{"instance": "templates/deep.json"}]}]}])",
            {"object 'A/B/D'", "deeper than 100 levels"}},
        BrokenInstance{"AKeptTemplateBelowTheRoot",
                       R"([{"name": "A", "children": [{"instance": "templates/kept.json"}]}])",
                       {"object 'A/Kept'", "only root objects can be kept across loads"}},
        BrokenInstance{
            "KeepingAChildOfAnInstance",
            R"([{"instance": "templates/card.json", "overrides": {"Face": {"keepAcrossLoads": true}}}])",
            {"object 'Card/Face'", "only root objects can be kept across loads"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TemplateInstances, BrokenScenesWrittenFromATemplateNameTheProblem) {
    asset("templates/level.json", R"({"objects": [{"name": "Board"}]})");
    asset("templates/loop.json", R"({"base": "templates/loop.json"})");
    asset("templates/named.json", R"({"scene": "Named", "objects": []})");
    const struct {
        const char* file;
        const char* mustSay;
    } cases[] = {
        {R"({"scene": "Main", "base": "templates/level.json", "overrides": {"Bord": {"active": false}}})",
         "scenes/Main.scene.json: 'overrides': templates/level.json has no object 'Bord'"},
        {R"({"scene": "Main", "base": "templates/level.json", "removeObjects": ["Board"], "overrides": {"Board": {"active": false}}})",
         "'removeObjects': 'Board' is removed, yet an override changes 'Board'"},
        {R"({"scene": "Main", "base": "templates/level.json", "objects": [{"name": "Board"}]})",
         "object 'Board': two root objects have this name"},
        {R"({"scene": "Main", "overrides": {"Board": {"active": false}}})",
         "scenes/Main.scene.json: 'overrides' needs a \"base\" to change"},
        {R"({"scene": "Main", "base": "templates/nowhere.json"})",
         "scenes/Main.scene.json: 'base': templates/nowhere.json: no such file"},
        {R"({"scene": "Main", "base": "templates/card.json"})",
         "'base': templates/card.json: unknown key 'template'"},
        {R"({"scene": "Main", "base": 4})", "\"base\" must be the path of a scene template"},
        {R"({"scene": "Main", "base": "templates/loop.json"})",
         "templates use one another in a cycle: templates/loop.json -> templates/loop.json"},
        {R"({"scene": "Main", "base": "templates/named.json"})",
         "'base': templates/named.json: unknown key 'scene'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EngineFixture::engine_.reset();
        asset("scenes/Main.scene.json", c.file);
        EXPECT_FALSE(engine().loadSceneNow("Main"));
        EXPECT_NE(errors().find(c.mustSay), std::string::npos) << errors();
    }
}

TEST(TemplateParser, WithoutATemplateSourceAnInstanceIsRefused) {
    const auto registry = testing_support::testRegistry();
    const engine::SceneFileParser parser(*registry);
    try {
        static_cast<void>(parser.parseObject(
            engine::Json::parse(R"({"instance": "templates/card.json"})"), "f.json", ""));
        ADD_FAILURE() << "an instance was read without templates";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "f.json: a root object: 'instance': templates cannot be used here");
    }
}

} // namespace
