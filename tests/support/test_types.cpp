/*
 * Holds the routine that every PointerProbe handler goes through and the registration of the test
 * types. testRegistry() calls registerTestTypes once, which adds the engine's own types and then
 * the test types to the same registry. Pointer events end up in the journal that Recorder also
 * writes to, so their relative order can be read there.
 */
#include "support/test_types.hpp"

#include <sstream>

#include "engine/engine_types.hpp"
#include "support/contact_recorder.hpp"

namespace testing_support {

void PointerProbe::note(const char* what, const engine::PointerEventData& e) {
    received.push_back(e);
    std::ostringstream line;
    line << gameObject().name() << '.' << what << ' ' << e.position.x << ',' << e.position.y;
    journal().push_back(line.str());
    // Comes last, so a failing handler still leaves its event in received and its line in the
    // journal.
    if (fail) throw std::runtime_error("probe failed");
}

void registerTestTypes(engine::Registry& registry) {
    engine::registerEngineTypes(registry);
    registry.component<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .op("Ping", &Recorder::Ping)
        .op("PingWith", &Recorder::PingWith)
        .op("PingText", &Recorder::PingText);
    registry.asset<TestAsset>("TestAsset")
        .field("value", &TestAsset::value)
        .field("names", &TestAsset::names);
    // The flavour field has its names in the EnumNames specialisation in the header; a new Flavour
    // value needs an entry there too.
    registry.component<FieldBag>("FieldBag")
        .field("flag", &FieldBag::flag)
        .field("count", &FieldBag::count)
        .field("ratio", &FieldBag::ratio)
        .field("text", &FieldBag::text)
        .field("where", &FieldBag::where)
        .field("tint", &FieldBag::tint)
        .field("flavour", &FieldBag::flavour)
        .field("numbers", &FieldBag::numbers)
        .field("target", &FieldBag::target)
        .field("recorder", &FieldBag::recorder)
        .field("asset", &FieldBag::asset)
        .field("prefab", &FieldBag::prefab);
    registry.component<Singleton>("Singleton");
    registry.component<RoutineUser>("RoutineUser").field("seconds", &RoutineUser::seconds);
    registry.component<ContactRecorder>("ContactRecorder")
        .field("label", &ContactRecorder::label)
        .field("failOnEnter", &ContactRecorder::failOnEnter);
    // Both fail and Boom are inherited from PointerProbe; DragProbe registers fail alone.
    registry.component<ClickProbe>("ClickProbe")
        .field("fail", &ClickProbe::fail)
        .op("Boom", &ClickProbe::Boom);
    registry.component<DragProbe>("DragProbe").field("fail", &DragProbe::fail);
}

} // namespace testing_support
