// Weak references and objects kept across scene loads.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Recorder;
using testing_support::Singleton;

class Refs : public EngineFixture {
public:
    void SetUp() override {
        Singleton::instance.reset();
        buildList(R"(["Main", "Other"])");
        scene("Main", R"([{"name": "A", "components": [{"type": "Recorder"}],
                          "children": [{"name": "B", "components": [{"type": "Recorder"}]}]},
                         {"name": "Music", "components": [{"type": "Singleton"}]}])");
        scene("Other", R"([{"name": "C"}])");
        load("Main");
    }
    void TearDown() override { Singleton::instance.reset(); }
};

TEST_F(Refs, ReadNullOnlyOnceTheDeferredDestructionHappened) {
    engine::Ref<engine::SceneObject> a = object("A");
    engine::Ref<Recorder> b = object("A/B").getComponent<Recorder>();
    engine().destroy(*a);
    EXPECT_TRUE(a) << "destruction waits for the end of the frame";
    step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b) << "children and their components go too";
    EXPECT_EQ(a.get(), nullptr);
}

TEST_F(Refs, ReadNullAfterTheirSceneWasUnloaded) {
    engine::Ref<Recorder> b = object("A/B").getComponent<Recorder>();
    engine().loadScene("Other");
    step();
    EXPECT_FALSE(b);
    EXPECT_EQ(engine().find("A"), nullptr);
}

TEST_F(Refs, ADestroyedSlotReusedByANewObjectIsNotMistakenForTheOldOne) {
    engine::Ref<engine::SceneObject> old = engine().createObject("Old");
    engine().destroy(*old);
    step();
    engine::Ref<engine::SceneObject> fresh = engine().createObject("Fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
}

TEST_F(Refs, AKeptObjectExistsOnceAfterItsSceneIsLoadedTwice) {
    engine::Ref<engine::SceneObject> first = object("Music");
    for (const char* next : {"Other", "Main", "Main"}) {
        engine().loadScene(next);
        step(2);
    }
    int copies = 0;
    engine().forEachObject([&](engine::SceneObject& o) { copies += o.name() == "Music" ? 1 : 0; });
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(first) << "the original survives; the copies removed themselves";
    EXPECT_EQ(engine().find("Music"), first.get());
}

TEST_F(Refs, KeepingAChildKeepsItsWholeRoot) {
    engine().keepAcrossLoads(object("A/B"));
    engine().loadScene("Other");
    step();
    EXPECT_NE(engine().find("A/B"), nullptr);
}

} // namespace
