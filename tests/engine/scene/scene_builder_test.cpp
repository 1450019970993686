// The scene builder alone, over a world without an engine: scene and template files become
// objects with their fields set, not yet live; a broken file leaves nothing behind.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/scene_builder.hpp"
#include "support/recorder.hpp"
#include "support/temp_folder.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::FieldBag;
using testing_support::journal;
using testing_support::Recorder;

class Building : public ::testing::Test {
protected:
    Building() { journal().clear(); }
    ~Building() override { journal().clear(); }

    void file(const std::string& path, const std::string& text) {
        const auto at = folder.path() / path;
        std::filesystem::create_directories(at.parent_path());
        testing_support::writeBytes(at, text);
    }
    void sceneFile(const std::string& name, const std::string& objects) {
        file("scenes/" + name + ".scene.json",
             R"({"scene": ")" + name + R"(", "objects": )" + objects + "}");
    }

    testing_support::TempFolder folder;
    std::shared_ptr<const engine::Registry> registry = testing_support::testRegistry();
    engine::Log log;
    engine::DelayedCalls delayed;
    engine::Routines routines;
    engine::World world{engine::World::Services{log, delayed, routines, registry.get()}};
    engine::Assets assets{folder.path(), *registry};
    engine::SceneBuilder builder{world, assets, *registry};
};

TEST_F(Building, ASceneBecomesObjectsWithTheirFieldsAndReferencesNotYetLive) {
    sceneFile("Main", R"([
      {"name": "Bag", "position": [1, 2, 3], "active": false,
       "components": [{"type": "FieldBag", "fields": {"count": 3, "target": "Other/Child",
                                                       "recorder": "Other"}}]},
      {"name": "Other", "components": [{"type": "Recorder"}],
       "children": [{"name": "Child"}]}])");
    auto roots = builder.buildScene(*assets.scene("Main"));
    ASSERT_EQ(roots.size(), 2u);
    engine::SceneObject& bag = *roots[0];
    EXPECT_FALSE(bag.isLive());
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_EQ(bag.localPosition(), (engine::Vec3{1, 2, 3}));
    const FieldBag& fields = *bag.getComponent<FieldBag>();
    EXPECT_EQ(fields.count, 3);
    EXPECT_EQ(fields.target.get(), roots[1]->find("Child"));
    EXPECT_EQ(fields.recorder.get(), roots[1]->getComponent<Recorder>());
    EXPECT_TRUE(journal().empty()) << "building calls no hook";
    EXPECT_TRUE(world.sceneRoots().empty()) << "the built scene is not in the world yet";
}

TEST_F(Building, ABrokenFieldNamesTheFileTheObjectAndTheField) {
    sceneFile("Main", R"([{"name": "Bag", "components": [
        {"type": "FieldBag", "fields": {"count": "three"}}]}])");
    try {
        static_cast<void>(builder.buildScene(*assets.scene("Main")));
        FAIL() << "a text in an integer field was accepted";
    } catch (const engine::LoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("scenes/Main.scene.json: object 'Bag', component FieldBag: "),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find("count"), std::string::npos) << what;
    }
    EXPECT_TRUE(world.sceneRoots().empty());
}

TEST_F(Building, ATemplateRefersToItsOwnRoot) {
    file("templates/bag.json", R"({"template": {"name": "T",
        "components": [{"type": "FieldBag", "fields": {"target": "."}}],
        "children": [{"name": "Inner"}]}})");
    auto root = builder.buildTemplate(*assets.templateAt("templates/bag.json"));
    EXPECT_EQ(root->getComponent<FieldBag>()->target.get(), root.get());
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_FALSE(root->isLive());
}

TEST_F(Building, ABrokenTemplateIsFoundWhenTheLoadedOnesAreCheckedAndAgainUntilFixed) {
    file("templates/broken.json", R"({"template": {"name": "T",
        "components": [{"type": "FieldBag", "fields": {"target": "Nowhere"}}]}})");
    static_cast<void>(assets.templateAt("templates/broken.json"));
    EXPECT_THROW(builder.checkLoadedTemplates(), engine::LoadError);
    EXPECT_THROW(builder.checkLoadedTemplates(), engine::LoadError) << "not marked as checked";
    EXPECT_TRUE(journal().empty());
}

} // namespace
