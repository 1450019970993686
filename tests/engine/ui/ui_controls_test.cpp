// Buttons and toggles, and the bindings through which scene files wire them to the game.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/ui_controls.hpp"
#include "support/engine_fixture.hpp"
#include "support/pointer.hpp"
#include "support/test_types.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::Journal;
using testing_support::Pointer;
using testing_support::Recorder;

constexpr std::string_view kScene = R"([
  {"name": "Listeners", "components": [{"type": "Recorder", "fields": {"label": "Code"}}],
   "children": [{"name": "A", "components": [{"type": "Recorder"}]},
                {"name": "B", "components": [{"type": "Recorder"}]},
                {"name": "P", "components": [{"type": "ClickProbe"}]}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "rect": {"size": [300, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Listeners/A", "component": "Recorder", "op": "Ping"},
        {"target": "Listeners/B", "component": "Recorder", "op": "PingWith", "arg": 3},
        {"target": "Listeners/B", "component": "Recorder", "op": "PingText", "arg": "hi"}]}}],
     "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                   "components": [{"type": "TextLabel", "fields": {"text": "Play"}}]}]},
    {"name": "Risky", "rect": {"anchoredPosition": [0, -300], "size": [300, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Listeners/P", "component": "ClickProbe", "op": "Boom"},
        {"target": "Listeners/A", "component": "Recorder", "op": "Ping"}]}}]},
    {"name": "Sound", "rect": {"anchoredPosition": [0, 300], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "Listeners/A", "component": "Recorder", "op": "PingWith"},
        {"target": "Listeners/B", "component": "Recorder", "op": "Ping"},
        {"target": "Listeners/B", "component": "Recorder", "op": "PingWith", "arg": 7}]}}]},
    {"name": "Music", "rect": {"anchoredPosition": [200, 300], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [
        {"target": "Listeners/A", "component": "Recorder", "op": "PingWith"}]}}]}]}
])";

class Controls : public EngineFixture {
protected:
    void SetUp() override {
        buildList(R"(["Main"])");
        scene("Main", kScene);
        load("Main");
        step();
        startJournal_ = pings();
    }
    /// The calls of the Ping operations since the last look, without lifecycle entries.
    Journal pings() {
        Journal calls;
        for (const std::string& entry : take())
            if (entry.find(".Ping") != std::string::npos) calls.push_back(entry);
        return calls;
    }
    Recorder& code() { return *object("Listeners").getComponent<Recorder>(); }
    Pointer pointer{*this};
    Journal startJournal_;
};

TEST_F(Controls, AClickCallsTheBindingsWithTheirArgumentsThenTheCodeListeners) {
    auto& button = *object("UI/Play").getComponent<engine::Button>();
    button.onClick.subscribe<&Recorder::Ping>(code());
    pointer.click(pointer.over("UI/Play/Label", {-100, 0})); // the label lets the click through
    EXPECT_EQ(pings(), (Journal{"A.Ping", "B.Ping 3", "B.Ping hi", "Code.Ping"}));
    EXPECT_EQ(errors(), "");
}

TEST_F(Controls, AButtonThatIsNotInteractableIgnoresClicks) {
    auto& button = *object("UI/Play").getComponent<engine::Button>();
    button.onClick.subscribe<&Recorder::Ping>(code());
    button.setInteractable(false);
    pointer.click(pointer.over("UI/Play"));
    EXPECT_EQ(pings(), Journal{});
}

TEST_F(Controls, ABindingWhoseTargetIsGoneIsSkipped) {
    engine().destroy(object("Listeners/A"));
    step();
    pointer.click(pointer.over("UI/Play"));
    EXPECT_EQ(pings(), (Journal{"B.Ping 3", "B.Ping hi"}));
    EXPECT_EQ(errors(), "");
}

TEST_F(Controls, AFailingBindingLogsALineAndTheNextOneStillRuns) {
    pointer.click(pointer.over("UI/Risky"));
    EXPECT_EQ(pings(), Journal{"A.Ping"});
    EXPECT_EQ(errors(), "Binding ClickProbe.Boom on 'Listeners/P' failed: boom\n");
}

TEST_F(Controls, AToggleFlipsOnClickAndTellsOnlyOfChanges) {
    auto& toggle = *object("UI/Sound").getComponent<engine::Toggle>();
    toggle.onValueChanged.subscribe<&Recorder::PingWith>(code());
    const auto sound = pointer.over("UI/Sound");

    pointer.click(sound);
    EXPECT_TRUE(toggle.isOn());
    // An int operation without an argument of its own gets the value as 0 or 1.
    EXPECT_EQ(pings(), (Journal{"A.Ping 1", "B.Ping", "B.Ping 7", "Code.Ping 1"}));

    toggle.setIsOn(true);
    EXPECT_EQ(pings(), Journal{}) << "no change, no call";

    pointer.click(sound);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(pings(), (Journal{"A.Ping 0", "B.Ping", "B.Ping 7", "Code.Ping 0"}));

    toggle.setIsOn(false);
    toggle.setIsOn(true);
    EXPECT_EQ(pings(), (Journal{"A.Ping 1", "B.Ping", "B.Ping 7", "Code.Ping 1"}));
}

TEST_F(Controls, AToggleStartsAsTheFileSaysWithoutTellingAnyone) {
    EXPECT_TRUE(object("UI/Music").getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(startJournal_, Journal{});
    pointer.click(pointer.over("UI/Music"));
    EXPECT_EQ(pings(), Journal{"A.Ping 0"});
}

TEST_F(Controls, BindingsInATemplateResolveWithinEachCopy) {
    asset("templates/dialog.json", R"({"template": {"name": "Dialog", "rect": {"size": [200, 100]},
        "components": [{"type": "Recorder"}],
        "children": [{"name": "Ok", "rect": {"size": [100, 50]}, "components": [{"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Recorder", "op": "Ping"}]}}]}]}})");
    const auto dialog = engine().assets().templateAt("templates/dialog.json");
    engine::SceneObject& first = engine().instantiate(*dialog, &object("UI"));
    engine::SceneObject& second = engine().instantiate(*dialog, &object("UI"));
    first.setLocalPosition({-300, 600, 0});
    second.setLocalPosition({300, 600, 0});
    first.getComponent<Recorder>()->label = "First";
    second.getComponent<Recorder>()->label = "Second";
    step();
    pointer.click(pointer.canvasPoint({300, 600}));
    EXPECT_EQ(pings(), Journal{"Second.Ping"});
}

struct BrokenBinding {
    const char* name;
    const char* component; ///< the UI object's component
    const char* mustSay;
};

class BrokenBindings : public EngineFixture, public ::testing::WithParamInterface<BrokenBinding> {};

TEST_P(BrokenBindings, FailTheLoadNamingTheField) {
    buildList(R"(["Main"])");
    scene("Main", std::string(R"([{"name": "Listeners", "children": [
        {"name": "A", "components": [{"type": "Recorder"}]}]},
        {"name": "UI", "children": [{"name": "Widget", "components": [)") +
                      GetParam().component + "]}]}]");
    EXPECT_FALSE(engine().loadSceneNow("Main"));
    const std::string message = errors();
    EXPECT_NE(message.find("scenes/Main.scene.json: object 'UI/Widget', component "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(GetParam().mustSay), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBindings,
    ::testing::Values(
        BrokenBinding{
            "TargetMissing",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Nope", "component": "Recorder", "op": "Ping"}]}})",
            "field 'onClick[0].target': no object at path 'Nope'"},
        BrokenBinding{
            "TargetNotAPath",
            R"({"type": "Button", "fields": {"onClick": [{"target": 3, "component": "Recorder", "op": "Ping"}]}})",
            "field 'onClick[0].target': expected the path of a scene object"},
        BrokenBinding{
            "NoSuchComponentType",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recordr", "op": "Ping"}]}})",
            "field 'onClick[0].component': no component type 'Recordr'"},
        BrokenBinding{
            "ComponentNotOnTheTarget",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "FieldBag", "op": "Ping"}]}})",
            "field 'onClick[0].component': object 'Listeners/A' has no FieldBag component"},
        BrokenBinding{"UnknownOperationInTheSecondEntry",
                      R"({"type": "Button", "fields": {"onClick": [
                           {"target": "Listeners/A", "component": "Recorder", "op": "Ping"},
                           {"target": "Listeners/A", "component": "Recorder", "op": "Pong"}]}})",
                      "field 'onClick[1].op': Recorder has no operation 'Pong'"},
        BrokenBinding{
            "MissingOperation",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder"}]}})",
            "field 'onClick[0].op': missing"},
        BrokenBinding{
            "TextForAnInteger",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder", "op": "PingWith", "arg": "x"}]}})",
            "field 'onClick[0].arg': Recorder.PingWith takes an integer, given a text"},
        BrokenBinding{
            "MissingArgument",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder", "op": "PingWith"}]}})",
            "field 'onClick[0].arg': Recorder.PingWith takes an integer, given no argument"},
        BrokenBinding{
            "ArgumentForAnOperationWithout",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder", "op": "Ping", "arg": 1}]}})",
            "field 'onClick[0].arg': Recorder.Ping takes no argument, given an integer"},
        BrokenBinding{
            "FractionalArgument",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder", "op": "PingWith", "arg": 1.5}]}})",
            "field 'onClick[0].arg': expected an integer or a text, got the number 1.5"},
        BrokenBinding{
            "UnknownKey",
            R"({"type": "Button", "fields": {"onClick": [{"target": "Listeners/A", "component": "Recorder", "op": "Ping", "args": 1}]}})",
            "field 'onClick[0].args': unknown key"},
        BrokenBinding{"NotAList", R"({"type": "Button", "fields": {"onClick": {}}})",
                      "field 'onClick': expected a list"},
        BrokenBinding{
            "ToggleTextOperationWithoutArgument",
            R"({"type": "Toggle", "fields": {"onValueChanged": [{"target": "Listeners/A", "component": "Recorder", "op": "PingText"}]}})",
            "field 'onValueChanged[0].arg': Recorder.PingText takes a text, given no argument"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
