// Scene, template and asset files: values reach their fields, and broken files fail to
// load with a message that names the file, the object and the field.
#include <gtest/gtest.h>

#include "engine/storage/json_text.hpp"
#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::FieldBag;
using testing_support::Flavour;
using testing_support::Recorder;
using testing_support::TestAsset;

class SceneFiles : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        asset("data/numbers.asset.json",
              R"({"asset": "TestAsset", "fields": {"value": 42, "names": ["x", "y"]}})");
        asset("templates/thing.json", R"({"template": {"name": "Thing"}})");
    }
};

TEST_F(SceneFiles, EveryKindOfFieldIsApplied) {
    scene("Main", R"([
      {"name": "Holder", "position": [1, 2], "scale": [2, 2, 1], "rotation": [0, 0, 90],
       "components": [{"type": "FieldBag", "fields": {
          "flag": true, "ratio": 0.25, "text": "hello", "where": [1, 2, 3],
          "tint": "#ff800040", "flavour": "Sweet", "numbers": [3, 1, 2],
          "target": "Other/Child", "recorder": "Other", "asset": "data/numbers.asset.json",
          "prefab": "templates/thing.json"}}]},
      {"name": "Other", "components": [{"type": "Recorder"}],
       "children": [{"name": "Child"}]}])");
    load("Main");
    const FieldBag& bag = *object("Holder").getComponent<FieldBag>();
    EXPECT_TRUE(bag.flag);
    EXPECT_EQ(bag.count, 7) << "a field the file leaves out keeps its constructor default";
    EXPECT_FLOAT_EQ(bag.ratio, 0.25f);
    EXPECT_EQ(bag.text, "hello");
    EXPECT_EQ(bag.where, (engine::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(bag.tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(bag.tint.a, 64.0f / 255.0f);
    EXPECT_EQ(bag.flavour, Flavour::Sweet);
    EXPECT_EQ(bag.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(bag.target.get(), &object("Other/Child"));
    EXPECT_EQ(bag.recorder.get(), object("Other").getComponent<Recorder>());
    ASSERT_TRUE(bag.asset);
    EXPECT_EQ(bag.asset->value, 42);
    ASSERT_TRUE(bag.prefab);
    EXPECT_EQ(bag.prefab->root.name, "Thing");
    EXPECT_EQ(object("Holder").localPosition(), (engine::Vec3{1, 2, 0}));
}

TEST_F(SceneFiles, DataAssetsAreLoadedOnceAndShared) {
    scene("Main", R"([
      {"name": "One", "components": [{"type": "FieldBag", "fields": {"asset": "data/numbers.asset.json"}}]},
      {"name": "Two", "components": [{"type": "FieldBag", "fields": {"asset": "data/numbers.asset.json"}}]}])");
    load("Main");
    load("Main");
    TestAsset* one = object("One").getComponent<FieldBag>()->asset.get();
    EXPECT_EQ(one, object("Two").getComponent<FieldBag>()->asset.get());
    EXPECT_EQ(one->loadedCalls, 1);
    EXPECT_EQ(one->names, (std::vector<std::string>{"x", "y"}));
}

struct BrokenCase {
    const char* name;
    const char* objects;    ///< the scene's objects
    const char* mustSay[3]; ///< fragments the message must hold
};

class BrokenScenes : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailToLoadAndNameTheProblem) {
    scene("Main", GetParam().objects);
    expectRefused("Main", GetParam().mustSay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BrokenCase{
            "UnknownComponent",
            R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}])",
            {"object 'A/B'", "unknown component type 'Nope'"}},
        BrokenCase{
            "UnknownField",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"colour": 1}}]}])",
            {"object 'A'", "FieldBag", "field 'colour'"}},
        BrokenCase{
            "MistypedInteger",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"count": "three"}}]}])",
            {"object 'A'", "field 'count'", "expected an integer"}},
        BrokenCase{
            "IntegerOutOfRange",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"count": 3000000000}}]}])",
            {"field 'count'", "in range"}},
        BrokenCase{
            "FractionForAnInteger",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"count": 1.5}}]}])",
            {"field 'count'", "expected an integer"}},
        BrokenCase{
            "WrongEntryInAList",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"numbers": [1, true]}}]}])",
            {"field 'numbers[1]'", "expected an integer"}},
        BrokenCase{
            "UnknownEnumName",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"flavour": "Sour"}}]}])",
            {"field 'flavour'", "Plain Salty Sweet"}},
        BrokenCase{
            "MissingReferenceTarget",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"target": "Nowhere"}}]}])",
            {"field 'target'", "no object at path 'Nowhere'"}},
        BrokenCase{
            "ReferenceWithoutTheComponent",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"recorder": "A"}}]}])",
            {"field 'recorder'", "has no Recorder component"}},
        BrokenCase{
            "MissingAsset",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"asset": "data/none.json"}}]}])",
            {"field 'asset'", "data/none.json: no such file"}},
        BrokenCase{
            "AssetPathLeavingTheFolder",
            R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"asset": "../secret.json"}}]}])",
            {"field 'asset'", "inside the assets folder"}},
        BrokenCase{"UnknownObjectKey",
                   R"([{"name": "A", "positon": [1, 2]}])",
                   {"object 'A'", "unknown key 'positon'"}},
        BrokenCase{"BadPosition",
                   R"([{"name": "A", "position": [1, "x"]}])",
                   {"object 'A'", "'position'"}},
        BrokenCase{"ObjectWithoutName", R"([{"components": []}])", {"needs a non-empty \"name\""}},
        BrokenCase{"DuplicateSiblings",
                   R"([{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}])",
                   {"object 'A'", "two children are named 'B'"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneFiles, InvalidJsonAndWrongSceneNameAreReported) {
    asset("scenes/Main.scene.json", "{ not json");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("scenes/Main.scene.json: not valid JSON"), std::string::npos);

    EngineFixture::engine_.reset();
    asset("scenes/Main.scene.json", R"({"scene": "Elsewhere", "objects": []})");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("says 'Elsewhere'"), std::string::npos) << errors();
}

TEST_F(SceneFiles, NumbersBeyondADoubleAreInvalidJson) {
    // Such a number once escaped the loader as an exception of another kind and ended the game.
    asset("scenes/Main.scene.json",
          R"(1e400{"scene": "Main", "objects": [{"name": "A", "components": )"
          R"([{"type": "LineIndicator", "fields": {"columnIndexes": [0]}}]}]})");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("scenes/Main.scene.json: not valid JSON"), std::string::npos)
        << errors();

    EngineFixture::engine_.reset();
    asset("data/huge.asset.json", R"({"asset": "TestAsset", "fields": {"value": -1e400}})");
    scene(
        "Main",
        R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"asset": "data/huge.asset.json"}}]}])");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("data/huge.asset.json: not valid JSON"), std::string::npos) << errors();
}

/// The objects of a scene: one chain of `depth` objects, each the only child of the one above.
std::string chainOfObjects(int depth) {
    std::string objects = "[";
    for (int i = 1; i < depth; ++i)
        objects += R"({"name":"L","children":[)";
    objects += R"({"name":"L"})";
    for (int i = 1; i < depth; ++i)
        objects += "]}";
    return objects + "]";
}

TEST_F(SceneFiles, ObjectsNestAtMostTheMaximumDepth) {
    constexpr int max = engine::SceneFileParser::maxObjectDepth;
    // The deepest chain once ran the parser out of stack (200000 levels, a 5 MB file); the
    // last case is the deepest chain that still fits under the size limit of a scene file.
    for (const int depth : {1, max, max + 1, 150'000}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        EngineFixture::engine_.reset();
        scene("Main", chainOfObjects(depth));
        const bool loaded = engine().loadSceneNow("Main");
        EXPECT_EQ(loaded, depth <= max) << errors();
        if (loaded) {
            std::string deepest = "L";
            for (int i = 1; i < depth; ++i)
                deepest += "/L";
            EXPECT_NE(engine().find(deepest), nullptr);
        } else {
            // Past the JSON nesting limit the text is refused before objects are read.
            const std::size_t limit = static_cast<std::size_t>(2 * depth) > engine::maxJsonDepth
                                          ? engine::maxJsonDepth
                                          : static_cast<std::size_t>(max);
            EXPECT_NE(errors().find("deeper than " + std::to_string(limit) + " levels"),
                      std::string::npos)
                << errors().substr(0, 300);
        }
    }
}

TEST_F(SceneFiles, AScenesOutsideTheBuildListIsRefused) {
    scene("Hidden", "[]");
    EXPECT_FALSE(engine().loadSceneNow("Hidden"));
    EXPECT_NE(errors().find("not in the build list"), std::string::npos);
}

TEST_F(SceneFiles, ABrokenSceneLoadedDuringPlayLeavesTheCurrentOne) {
    buildList(R"(["Main", "Broken"])");
    scene("Main", R"([{"name": "Keep", "components": [{"type": "Recorder"}]}])");
    scene("Broken", R"([{"name": "X", "components": [{"type": "Nope"}]}])");
    load("Main");
    step();
    take();
    engine().loadScene("Broken");
    step();
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_NE(engine().find("Keep"), nullptr);
    EXPECT_NE(errors().find("unknown component type 'Nope'"), std::string::npos);
    const auto journalAfter = take();
    EXPECT_EQ(std::count(journalAfter.begin(), journalAfter.end(), "Keep.onDisable"), 0);
}

TEST_F(SceneFiles, BrokenAssetsNameTheirFileAndField) {
    asset("data/bad.asset.json", R"({"asset": "TestAsset", "fields": {"value": -1}})");
    asset("data/wrongtype.asset.json", R"({"asset": "TestAsset", "fields": {"names": [1]}})");
    scene(
        "Main",
        R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"asset": "data/bad.asset.json"}}]}])");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("data/bad.asset.json: field 'value': must not be negative"),
              std::string::npos)
        << errors();
    scene(
        "Main",
        R"([{"name": "A", "components": [{"type": "FieldBag", "fields": {"asset": "data/wrongtype.asset.json"}}]}])");
    EngineFixture::engine_.reset();
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    EXPECT_NE(errors().find("data/wrongtype.asset.json: field 'names[0]': expected a text"),
              std::string::npos)
        << errors();
}

TEST_F(SceneFiles, ATemplateWithABrokenFieldRefusesTheSceneThatUsesItEveryTime) {
    // The template itself reads; only building it shows the broken field.
    asset("templates/broken.json", R"({"template": {"name": "Broken", "components": )"
                                   R"([{"type": "FieldBag", "fields": {"count": "three"}}]}})");
    scene("Main", R"([{"name": "A", "components": [{"type": "FieldBag", "fields": )"
                  R"({"prefab": "templates/broken.json"}}]}])");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(engine().loadSceneNow("Main")) << "attempt " << attempt;
        EXPECT_NE(errors().find("templates/broken.json: object 'Broken', component FieldBag: "
                                "field 'count': expected an integer"),
                  std::string::npos)
            << errors();
        engine().log().clearLines();
    }
    EXPECT_EQ(engine().find("A"), nullptr);

    asset("templates/broken.json", R"({"template": {"name": "Mended"}})");
    EngineFixture::engine_.reset();
    EXPECT_TRUE(engine().loadSceneNow("Main")) << errors();
}

} // namespace
