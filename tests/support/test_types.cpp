#include "support/test_types.hpp"

#include "engine/ui_types.hpp"

namespace testing_support {

void registerTestTypes(engine::Registry& registry) {
    engine::registerUiTypes(registry);
    registry.component<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .op("Ping", &Recorder::Ping)
        .op("PingWith", &Recorder::PingWith)
        .op("PingText", &Recorder::PingText);
    registry.asset<TestAsset>("TestAsset")
        .field("value", &TestAsset::value)
        .field("names", &TestAsset::names);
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
}

} // namespace testing_support
