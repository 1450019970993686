// The world alone, without an engine: objects, their lifecycle and destruction.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/world.hpp"
#include "support/recorder.hpp"

namespace {

using testing_support::Journal;
using testing_support::journal;
using testing_support::Recorder;

class WorldAlone : public ::testing::Test {
protected:
    WorldAlone() { journal().clear(); }
    ~WorldAlone() override { journal().clear(); }

    /// A live object with a recorder, whose onCreate and onEnable are already taken.
    engine::SceneObject& withRecorder(const std::string& name,
                                      engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.createObject(name, parent);
        o.addComponent<Recorder>();
        return o;
    }
    Journal take() {
        Journal j = journal();
        journal().clear();
        return j;
    }
    void frame() {
        world.runStarts();
        world.runUpdates();
        world.flushDestroyed();
    }

    engine::Log log;
    engine::DelayedCalls delayed;
    engine::Routines routines;
    engine::World world{engine::World::Services{log, delayed, routines}};
};

TEST_F(WorldAlone, ObjectsStartOnceThenUpdateInSceneOrder) {
    engine::SceneObject& a = withRecorder("A");
    withRecorder("B", &a);
    withRecorder("C");
    EXPECT_EQ(take(), (Journal{"A.onCreate", "A.onEnable", "B.onCreate", "B.onEnable", "C.onCreate",
                               "C.onEnable"}));
    frame();
    EXPECT_EQ(take(), (Journal{"A.onStart", "B.onStart", "C.onStart", "A.onUpdate", "B.onUpdate",
                               "C.onUpdate"}));
    frame();
    EXPECT_EQ(take(), (Journal{"A.onUpdate", "B.onUpdate", "C.onUpdate"}));
}

TEST_F(WorldAlone, DestructionWaitsForTheFlushAndTakesChildren) {
    engine::SceneObject& a = withRecorder("A");
    withRecorder("B", &a);
    frame();
    take();
    world.destroy(a);
    EXPECT_TRUE(a.isDestroyQueued());
    EXPECT_EQ(world.find("A"), nullptr) << "an object on its way out is not found";
    world.runUpdates();
    EXPECT_EQ(take(), (Journal{"A.onUpdate", "B.onUpdate"})) << "updated until the flush";
    world.flushDestroyed();
    EXPECT_EQ(take(), (Journal{"A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"}));
    EXPECT_TRUE(world.sceneRoots().empty());
}

TEST_F(WorldAlone, ClearingTheSceneKeepsTheKeptObjects) {
    engine::SceneObject& kept = withRecorder("Kept");
    withRecorder("Gone");
    world.keepAcrossLoads(kept);
    take();
    world.clearScene();
    EXPECT_EQ(take(), (Journal{"Gone.onDisable", "Gone.onDestroy"}));
    EXPECT_EQ(world.find("Kept"), &kept);
    EXPECT_EQ(world.find("Gone"), nullptr);
    std::string order;
    world.forEachObject([&](engine::SceneObject& o) { order += o.name() + " "; });
    EXPECT_EQ(order, "Kept ");
}

TEST_F(WorldAlone, AnInsertedTreeComesToLifeWhenTold) {
    auto root = world.makeDetached("Root");
    root->addComponent<Recorder>();
    EXPECT_TRUE(take().empty()) << "a detached object calls no hooks";
    engine::SceneObject& placed = world.insert(std::move(root), nullptr);
    EXPECT_FALSE(placed.isLive());
    EXPECT_TRUE(take().empty());
    world.bringToLife(placed);
    EXPECT_TRUE(placed.isLive());
    EXPECT_EQ(take(), (Journal{"Root.onCreate", "Root.onEnable"}));
}

TEST_F(WorldAlone, AFailingHookIsOneErrorLine) {
    struct Failing final : engine::Component {
        void onStart() override { throw std::runtime_error("no luck"); }
    };
    log.setRecording(true);
    world.createObject("F").addComponent<Failing>();
    frame();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "onStart of (unregistered) on 'F' failed: no luck");
}

TEST_F(WorldAlone, HasNoEngineToGive) {
    EXPECT_THROW(static_cast<void>(world.createObject("A").engine()), std::logic_error);
}

TEST_F(WorldAlone, ClearingEverythingDestroysKeptObjectsToo) {
    world.keepAcrossLoads(withRecorder("Kept"));
    withRecorder("Scene");
    take();
    world.clear();
    EXPECT_EQ(take(),
              (Journal{"Scene.onDisable", "Scene.onDestroy", "Kept.onDisable", "Kept.onDestroy"}));
    EXPECT_TRUE(world.keptRoots().empty());
}

} // namespace
