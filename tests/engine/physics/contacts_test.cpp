// 2D trigger contacts: which reports each step sends, to whom and in which order.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/contacts.hpp"
#include "support/contact_recorder.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Aabb2D;
using engine::BoxCollider2D;
using testing_support::ContactRecorder;
using testing_support::EngineFixture;
using testing_support::Journal;

// Target's box spans -1..1 on both axes (its offset undoes its position); Mover's box is
// 1 x 1 and starts far away; Off overlaps Target but its box starts disabled.
constexpr std::string_view kBoxes = R"([
  {"name": "Target", "position": [-1, 0],
   "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2], "offset": [1, 0]}},
                  {"type": "ContactRecorder"}]},
  {"name": "Mover", "position": [10, 0],
   "components": [{"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]},
  {"name": "Off",
   "components": [{"type": "BoxCollider2D", "fields": {"enabled": false}},
                  {"type": "ContactRecorder"}]}
])";

class Contacts : public EngineFixture {
public:
    void SetUp() override {
        buildList(R"(["Main", "Other", "Order"])");
        scene("Main", kBoxes);
        scene("Other", "[]");
        load("Main");
    }
    void moveTo(std::string_view path, float x, float y) { object(path).setPosition({x, y, 0}); }
    BoxCollider2D& box(std::string_view path) {
        return *object(path).getComponent<BoxCollider2D>();
    }
};

const Journal kEnter{"Target.enter Mover", "Mover.enter Target"};
const Journal kStay{"Target.stay Mover", "Mover.stay Target"};
const Journal kExit{"Target.exit Mover", "Mover.exit Target"};

Journal operator+(Journal a, const Journal& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Step {
    std::function<void(Contacts&)> act;
    Journal expected; ///< the journal of the frame that follows the action
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
};

class ContactSequences : public Contacts, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ContactSequences, ReportBeginStayAndEnd) {
    const auto& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*this);
        step();
        EXPECT_EQ(take(), steps[i].expected) << "step " << i;
    }
    EXPECT_EQ(errors(), "");
}

const auto nothing = [](Contacts&) {};
const auto moveIn = [](Contacts& f) { f.moveTo("Mover", 1.4f, 0); };
const auto moveOut = [](Contacts& f) { f.moveTo("Mover", 5, 0); };
const auto pause = [](Contacts& f) { f.engine().time().timeScale = 0; };
const auto resume = [](Contacts& f) { f.engine().time().timeScale = 1; };

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactSequences,
    ::testing::Values(
        SequenceCase{"MovesInStaysMovesOut",
                     {{moveIn, kEnter},
                      {nothing, kStay},
                      {nothing, kStay},
                      {moveOut, kExit},
                      {nothing, {}}}},
        SequenceCase{"TouchingEdgesAndCornersDoNotCount",
                     {{[](Contacts& f) { f.moveTo("Mover", 1.5f, 0); }, {}},
                      {[](Contacts& f) { f.moveTo("Mover", 0, -1.5f); }, {}},
                      {[](Contacts& f) { f.moveTo("Mover", -1.5f, 1.5f); }, {}},
                      {[](Contacts& f) { f.moveTo("Mover", -1.49f, 1.49f); }, kEnter}}},
        SequenceCase{"JumpingAcrossInOneStepIsNoContact",
                     {{[](Contacts& f) { f.moveTo("Mover", -10, 0); }, {}}}},
        SequenceCase{"DisablingEndsForBothSidesAndEnablingBeginsAgain",
                     {{moveIn, kEnter},
                      {[](Contacts& f) { f.box("Mover").setEnabled(false); }, kExit},
                      {nothing, {}},
                      {[](Contacts& f) { f.box("Mover").setEnabled(true); }, kEnter}}},
        SequenceCase{
            "HidingEndsForTheOtherSideOnly",
            {{moveIn, kEnter},
             {[](Contacts& f) { f.object("Mover").setActive(false); }, {"Target.exit Mover"}},
             {nothing, {}},
             {[](Contacts& f) { f.object("Mover").setActive(true); }, kEnter}}},
        SequenceCase{"MovingAHiddenBoxInAndShowingItBegins",
                     {{[](Contacts& f) { f.object("Mover").setActive(false); }, {}},
                      {moveIn, {}},
                      {[](Contacts& f) { f.object("Mover").setActive(true); }, kEnter}}},
        // The frame still steps with the box in place; the destruction at its end ends
        // the contact.
        SequenceCase{"DestroyingAnObjectEndsForTheOtherSideAtOnce",
                     {{moveIn, kEnter},
                      {[](Contacts& f) { f.engine().destroy(f.object("Mover")); },
                       kStay + Journal{"Target.exit Mover"}},
                      {nothing, {}}}},
        SequenceCase{"DestroyingOnlyTheBoxEndsForTheOtherSide",
                     {{moveIn, kEnter},
                      {[](Contacts& f) { f.engine().destroy(f.box("Mover")); },
                       kStay + Journal{"Target.exit Mover"}},
                      {nothing, {}}}},
        SequenceCase{"DestroyingBothSidesReportsNothing",
                     {{moveIn, kEnter},
                      {[](Contacts& f) {
                           f.engine().destroy(f.object("Target"));
                           f.engine().destroy(f.object("Mover"));
                       },
                       kStay},
                      {nothing, {}}}},
        SequenceCase{"UnloadingTheSceneReportsNothing",
                     {{moveIn, kEnter},
                      {[](Contacts& f) { f.engine().loadScene("Other"); }, kStay},
                      {nothing, {}}}},
        SequenceCase{"NoStepsWhileTheTimeScaleIsZero",
                     {{moveIn, kEnter},
                      {pause, {}},
                      {moveOut, {}},
                      {resume, kExit},
                      {[](Contacts& f) {
                           pause(f);
                           moveIn(f);
                       },
                       {}},
                      {resume, kEnter}}},
        SequenceCase{"InAndOutDuringAPauseIsNoContact",
                     {{pause, {}}, {moveIn, {}}, {moveOut, {}}, {resume, {}}}},
        // While nothing else moves, a change of a box's own fields or of its object's
        // scale is what the step must see.
        SequenceCase{"GrowingAStillBoxBeginsAndShrinkingItEnds",
                     {{[](Contacts& f) { f.moveTo("Mover", 3, 0); }, {}},
                      {nothing, {}},
                      {[](Contacts& f) {
                           f.box("Target").setSize({6, 2});
                       },
                       kEnter},
                      {nothing, kStay},
                      {[](Contacts& f) {
                           f.box("Target").setSize({2, 2});
                       },
                       kExit}}},
        SequenceCase{"MovingAStillBoxByItsOffsetBegins",
                     {{[](Contacts& f) { f.moveTo("Mover", 3, 0); }, {}},
                      {nothing, {}},
                      {[](Contacts& f) {
                           f.box("Target").setOffset({4, 0});
                       },
                       kEnter}}},
        SequenceCase{"ScalingAStillObjectScalesItsBox",
                     {{[](Contacts& f) { f.moveTo("Mover", 2.2f, 0); }, {}},
                      {nothing, {}},
                      {[](Contacts& f) {
                           f.object("Mover").setLocalScale({4, 4, 1});
                       },
                       kEnter}}},
        SequenceCase{"DestroyedDuringAPauseStillEnds",
                     {{moveIn, kEnter},
                      {[](Contacts& f) {
                           pause(f);
                           f.engine().destroy(f.object("Mover"));
                       },
                       {"Target.exit Mover"}},
                      {resume, {}}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Registered A, B, C, D; laid out so that the order along x differs from registration,
// and then moved so that they pass each other.
TEST_F(Contacts, ReportsEndsFirstThenPairsInRegistrationOrderAsBoxesPassEachOther) {
    scene("Order", R"([
      {"name": "A", "components": [{"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]},
      {"name": "B", "position": [-10, 0],
       "components": [{"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]},
      {"name": "C", "position": [0.5, 0],
       "components": [{"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]},
      {"name": "D", "position": [-10.5, 0],
       "components": [{"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]}])");
    load("Order");
    step();
    EXPECT_EQ(take(), (Journal{"A.enter C", "C.enter A", "B.enter D", "D.enter B"}));
    moveTo("A", -10.2f, 0.2f);
    step();
    EXPECT_EQ(take(), (Journal{"A.exit C", "C.exit A", "A.enter B", "B.enter A", "A.enter D",
                               "D.enter A", "B.stay D", "D.stay B"}));
    // B jumps past everything to the right and C crosses to the far left.
    moveTo("B", 20, 0);
    moveTo("C", -10.8f, 0);
    step();
    EXPECT_EQ(take(), (Journal{"A.exit B", "B.exit A", "B.exit D", "D.exit B", "A.enter C",
                               "C.enter A", "A.stay D", "D.stay A", "C.enter D", "D.enter C"}));
}

TEST_F(Contacts, EveryActiveHandlerOfAnObjectHearsAndAThrowOnlyCostsALogLine) {
    auto& first = *object("Mover").getComponent<ContactRecorder>();
    first.failOnEnter = true;
    object("Mover").addComponent<ContactRecorder>().label = "Second";
    moveIn(*this);
    step();
    EXPECT_EQ(take(), (Journal{"Target.enter Mover", "Mover.enter Target", "Second.enter Target"}));
    EXPECT_EQ(errors(), "onTriggerEnter2D of ContactRecorder on 'Mover' failed: refused Target\n");
    step();
    EXPECT_EQ(take(), (Journal{"Target.stay Mover", "Mover.stay Target", "Second.stay Target"}));
}

TEST_F(Contacts, ABoxAddedToALiveObjectTakesPartFromTheNextStep) {
    engine::SceneObject& late = engine().createObject("Late");
    late.addComponent<BoxCollider2D>();
    late.addComponent<ContactRecorder>();
    step();
    EXPECT_EQ(take(), (Journal{"Target.enter Late", "Late.enter Target"}));
    EXPECT_EQ(engine().system<engine::ContactSystem>().contactCount(), 1u);
}

struct BoxCase {
    const char* name;
    engine::Vec3 parentScale;
    engine::Vec3 localPosition, localScale, rotation;
    engine::Vec2 size, offset;
    Aabb2D expected;
};

class WorldBoxes : public EngineFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(WorldBoxes, FollowPositionScaleAndOffsetButNotRotation) {
    const BoxCase& c = GetParam();
    engine::SceneObject& parent = engine().createObject("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale(c.parentScale);
    engine::SceneObject& child = engine().createObject("Child", &parent);
    child.setLocalPosition(c.localPosition);
    child.setLocalScale(c.localScale);
    child.setLocalEulerAngles(c.rotation);
    auto& box = child.addComponent<BoxCollider2D>();
    box.setSize(c.size);
    box.setOffset(c.offset);
    const Aabb2D got = box.worldBox();
    EXPECT_FLOAT_EQ(got.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(got.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(got.max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(got.max.y, c.expected.max.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldBoxes,
    ::testing::Values(
        BoxCase{"Plain", {1, 1, 1}, {1, 2, 0}, {1, 1, 1}, {}, {2, 4}, {}, {{10, 0}, {12, 4}}},
        BoxCase{"OffsetIsInLocalUnits",
                {1, 1, 1},
                {},
                {2, 3, 1},
                {},
                {1, 1},
                {1, 1},
                {{11, 1.5f}, {13, 4.5f}}},
        BoxCase{"ParentScaleCounts",
                {2, 2, 1},
                {1, 0, 0},
                {1, 1, 1},
                {},
                {1, 1},
                {},
                {{11, -1}, {13, 1}}},
        BoxCase{"NegativeScaleMirrors",
                {1, 1, 1},
                {},
                {-1, 1, 1},
                {},
                {2, 2},
                {1, 0},
                {{8, -1}, {10, 1}}},
        BoxCase{"RotationIsIgnored",
                {1, 1, 1},
                {},
                {1, 1, 1},
                {0, 0, 45},
                {2, 2},
                {},
                {{9, -1}, {11, 1}}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
