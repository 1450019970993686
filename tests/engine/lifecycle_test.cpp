// The order in which the engine calls component hooks.
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "support/engine_fixture.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Journal;

// A(B(C)), D inactive with E below, F with two recorders.
constexpr std::string_view kTree = R"([
  {"name": "A", "components": [{"type": "Recorder"}],
   "children": [{"name": "B", "components": [{"type": "Recorder"}],
                 "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]},
  {"name": "D", "active": false, "components": [{"type": "Recorder"}],
   "children": [{"name": "E", "components": [{"type": "Recorder"}]}]},
  {"name": "F", "components": [{"type": "Recorder", "fields": {"label": "F1"}},
                               {"type": "Recorder", "fields": {"label": "F2"}}]}
])";

// Loads a small object tree whose Recorder components write their hook calls to a journal, then
// compares that journal with the exact order expected. SetUp already loads the scene, so the
// creation hooks are in the journal when a test body begins. take() hands over what was recorded
// and empties the journal, which is why tests call it just before the action they examine. step()
// runs frames, and hooks that belong to a frame appear only after it.
class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main", "Other"])");
        scene("Main", kTree);
        scene("Other", R"([{"name": "G", "components": [{"type": "Recorder"}]}])");
        load("Main");
    }
};

TEST_F(Lifecycle, SceneLoadCreatesAndEnablesActiveObjectsInSceneOrder) {
    EXPECT_EQ(take(),
              (Journal{"A.onCreate", "A.onEnable", "B.onCreate", "B.onEnable", "C.onCreate",
                       "C.onEnable", "F1.onCreate", "F1.onEnable", "F2.onCreate", "F2.onEnable"}));
}

TEST_F(Lifecycle, StartsRunOnceBeforeTheFirstUpdate) {
    take();
    step();
    EXPECT_EQ(take(),
              (Journal{"A.onStart", "B.onStart", "C.onStart", "F1.onStart", "F2.onStart",
                       "A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate"}));
    step();
    EXPECT_EQ(take(),
              (Journal{"A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate"}));
}

// One row of the table below: act changes the running scene, and expected is everything recorded
// from that change on, including any frames act runs itself.
struct ActivationCase {
    const char* name;
    std::function<void(EngineFixture&)> act;
    Journal expected;
};

class ActivationOrder : public Lifecycle, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationOrder, CallsHooksParentsBeforeChildren) {
    // Without this frame the pending onStart calls of the loaded objects would mix into the cases
    // that step.
    step(); // everything started
    take();
    GetParam().act(*this);
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationOrder,
    ::testing::Values(
        ActivationCase{"HideParent",
                       [](EngineFixture& f) { f.object("A").setActive(false); },
                       {"A.onDisable", "B.onDisable", "C.onDisable"}},
        ActivationCase{"HideThenShowParent",
                       [](EngineFixture& f) {
                           auto& a = f.object("A");
                           a.setActive(false);
                           a.setActive(true);
                       },
                       {"A.onDisable", "B.onDisable", "C.onDisable", "A.onEnable", "B.onEnable",
                        "C.onEnable"}},
        ActivationCase{"ShowingAParentLeavesAHiddenChildAlone",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.object("A/B/C").setActive(false);
                           self.object("A").setActive(false);
                           self.object("A").setActive(true);
                       },
                       {"C.onDisable", "A.onDisable", "B.onDisable", "A.onEnable", "B.onEnable"}},
        ActivationCase{"HidingAHiddenObjectAgainDoesNothing",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.object("A/B").setActive(false);
                           self.object("A/B").setActive(false);
                           self.object("A").setActive(false);
                       },
                       {"B.onDisable", "C.onDisable", "A.onDisable"}},
        ActivationCase{"InactiveAtLoadIsCreatedOnFirstActivation",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.object("D").setActive(true);
                           self.step();
                       },
                       {"D.onCreate", "D.onEnable", "E.onCreate", "E.onEnable", "D.onStart",
                        "E.onStart", "A.onUpdate", "B.onUpdate", "C.onUpdate", "D.onUpdate",
                        "E.onUpdate", "F1.onUpdate", "F2.onUpdate"}},
        ActivationCase{"SecondActivationIsNoSecondCreation",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.object("D").setActive(true);
                           self.object("D").setActive(false);
                           self.object("D").setActive(true);
                       },
                       {"D.onCreate", "D.onEnable", "E.onCreate", "E.onEnable", "D.onDisable",
                        "E.onDisable", "D.onEnable", "E.onEnable"}},
        ActivationCase{"DestroyIsDeferredToTheEndOfTheFrame",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.engine().destroy(self.object("A/B"));
                           self.step();
                       },
                       {"A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate",
                        "B.onDisable", "C.onDisable", "B.onDestroy", "C.onDestroy"}},
        ActivationCase{"DestroyingAHiddenObjectOnlyDestroysIt",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.object("A").setActive(false);
                           self.engine().destroy(self.object("A"));
                           self.step();
                       },
                       {"A.onDisable", "B.onDisable", "C.onDisable", "F1.onUpdate", "F2.onUpdate",
                        "A.onDestroy", "B.onDestroy", "C.onDestroy"}},
        ActivationCase{"NeverCreatedObjectsAreNotDestroyed",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.engine().destroy(self.object("D"));
                           self.step();
                       },
                       {"A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate"}},
        ActivationCase{"SceneLoadTearsDownThenBuilds",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.engine().loadScene("Other");
                           self.step();
                       },
                       {"A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate",
                        "A.onDisable", "B.onDisable", "C.onDisable", "F1.onDisable", "F2.onDisable",
                        "A.onDestroy", "B.onDestroy", "C.onDestroy", "F1.onDestroy", "F2.onDestroy",
                        "G.onCreate", "G.onEnable"}},
        ActivationCase{"ReloadOfTheSameScene",
                       [](EngineFixture& f) {
                           auto& self = f;
                           self.engine().loadScene(0);
                           self.step();
                           self.take();
                           self.step();
                       },
                       {"A.onStart", "B.onStart", "C.onStart", "F1.onStart", "F2.onStart",
                        "A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate", "F2.onUpdate"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Lifecycle, InstantiateCreatesAtOnceAndStartsNextFrame) {
    asset("templates/pair.json", R"({"template": {"name": "P", "components": [{"type": "Recorder"}],
        "children": [{"name": "Q", "components": [{"type": "Recorder"}]}]}})");
    step();
    // Drops the load and first-frame hooks, so the next journal holds only what instantiate()
    // does.
    take();
    auto tmpl = engine().assets().templateAt("templates/pair.json");
    // The hooks of the clone have run by the time this returns, with parent before child as in a
    // scene load.
    engine::SceneObject& clone = engine().instantiate(*tmpl, &object("F"));
    EXPECT_EQ(take(), (Journal{"P.onCreate", "P.onEnable", "Q.onCreate", "Q.onEnable"}));
    EXPECT_EQ(clone.path(), "F/P");
    step();
    // P and Q start ahead of all updates but update last, since they now sit below F at the end of
    // the scene.
    EXPECT_EQ(take(), (Journal{"P.onStart", "Q.onStart", "A.onUpdate", "B.onUpdate", "C.onUpdate",
                               "F1.onUpdate", "F2.onUpdate", "P.onUpdate", "Q.onUpdate"}));
}

TEST_F(Lifecycle, InstantiateUnderAHiddenParentWaitsForActivation) {
    asset("templates/one.json",
          R"({"template": {"name": "P", "components": [{"type": "Recorder"}]}})");
    take();
    auto tmpl = engine().assets().templateAt("templates/one.json");
    engine().instantiate(*tmpl, &object("D"));
    EXPECT_TRUE(take().empty());
    object("D").setActive(true);
    EXPECT_EQ(take(), (Journal{"D.onCreate", "D.onEnable", "E.onCreate", "E.onEnable", "P.onCreate",
                               "P.onEnable"}));
}

TEST_F(Lifecycle, ComponentAddedToALiveObjectIsCreatedAtOnce) {
    take();
    auto& r = object("A").addComponent<testing_support::Recorder>();
    r.label = "Added";
    // The label was set after onCreate and onEnable ran, so they carry the object's name.
    EXPECT_EQ(take(), (Journal{"A.onCreate", "A.onEnable"}));
    step();
    const Journal j = take();
    // Searched for and not compared as a whole, because this is also the first frame of the other
    // objects and holds their starts and updates.
    EXPECT_NE(std::find(j.begin(), j.end(), "Added.onStart"), j.end());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
    step();
    take();
    // F2 is the second component of F. The pointer is good only until the step below, which
    // destroys the component.
    auto* f2 = object("F").components()[1].get();
    engine().destroy(*f2);
    step();
    // F2 still updates in the frame that removes it, and F1 gets no disable or destroy.
    EXPECT_EQ(take(), (Journal{"A.onUpdate", "B.onUpdate", "C.onUpdate", "F1.onUpdate",
                               "F2.onUpdate", "F2.onDisable", "F2.onDestroy"}));
    EXPECT_EQ(object("F").components().size(), 1u);
}

TEST_F(Lifecycle, EngineShutdownDisablesAndDestroysEverything) {
    take();
    // No frame runs here, so neither starts nor updates appear. As in a scene change, everything
    // is disabled before anything is destroyed.
    engine_.reset();
    EXPECT_EQ(take(), (Journal{"A.onDisable", "B.onDisable", "C.onDisable", "F1.onDisable",
                               "F2.onDisable", "A.onDestroy", "B.onDestroy", "C.onDestroy",
                               "F1.onDestroy", "F2.onDestroy"}));
}

} // namespace
