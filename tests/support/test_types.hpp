#pragma once
// Test-only component and asset types, registered by testRegistry().
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/engine.hpp"
#include "engine/scene/data_asset.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/pointer_events.hpp"
#include "support/recorder.hpp"

namespace testing_support {

enum class Flavour { Plain, Salty, Sweet };

class TestAsset : public engine::DataAsset {
public:
    int value = 0;
    std::vector<std::string> names;
    int loadedCalls = 0;
    void onLoaded() override { ++loadedCalls; }
    [[nodiscard]] std::optional<std::string> validate() const override {
        if (value < 0) return "field 'value': must not be negative";
        return std::nullopt;
    }
};

/// A field of every supported kind.
class FieldBag : public engine::Component {
public:
    bool flag = false;
    int count = 7; // constructor default, kept unless the file sets it
    float ratio = 0;
    std::string text;
    engine::Vec3 where{};
    engine::Color tint{};
    Flavour flavour = Flavour::Plain;
    std::vector<int> numbers;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> recorder;
    engine::Ref<TestAsset> asset;
    std::shared_ptr<const engine::Template> prefab;
};

/// Exists once: a second copy removes itself at creation; the first survives loads.
class Singleton : public engine::Component {
public:
    static inline engine::Ref<Singleton> instance;
    void onCreate() override {
        if (instance) {
            engine().destroy(gameObject());
            return;
        }
        instance = this;
        engine().keepAcrossLoads(gameObject());
    }
};

/// Runs a routine that notes each step in the journal.
class RoutineUser : public engine::Component {
public:
    double seconds = 1;
    void onStart() override { startRoutine(Steps()); }
    engine::Routine Steps() {
        journal().push_back("routine.begin");
        co_await engine::WaitForSeconds{seconds};
        journal().push_back("routine.after-seconds");
        co_await engine::WaitForEndOfFrame{};
        journal().push_back("routine.end-of-frame");
    }
};

/// Notes the pointer events it handles in the journal ("Name.onPointerDown 540,960", the
/// screen position) and keeps their data. With `fail` set every handler throws.
class PointerProbe : public engine::Component, public engine::PointerHandlers {
public:
    explicit PointerProbe(engine::PointerEvent handled) : PointerHandlers(handled) {}
    bool fail = false;
    std::vector<engine::PointerEventData> received;

    void onPointerDown(const engine::PointerEventData& e) override { note("onPointerDown", e); }
    void onPointerUp(const engine::PointerEventData& e) override { note("onPointerUp", e); }
    void onPointerClick(const engine::PointerEventData& e) override { note("onPointerClick", e); }
    void onBeginDrag(const engine::PointerEventData& e) override { note("onBeginDrag", e); }
    void onDrag(const engine::PointerEventData& e) override { note("onDrag", e); }
    void onEndDrag(const engine::PointerEventData& e) override { note("onEndDrag", e); }
    void onCancelDrag(const engine::PointerEventData& e) override { note("onCancelDrag", e); }

    /// An operation for bindings that throws.
    void Boom() { throw std::runtime_error("boom"); }

private:
    void note(const char* what, const engine::PointerEventData& e);
};

/// Takes presses and clicks.
class ClickProbe final : public PointerProbe {
public:
    ClickProbe()
        : PointerProbe(engine::PointerEvent::Down | engine::PointerEvent::Up |
                       engine::PointerEvent::Click) {}
};

/// Takes drags only.
class DragProbe final : public PointerProbe {
public:
    DragProbe()
        : PointerProbe(engine::PointerEvent::BeginDrag | engine::PointerEvent::Drag |
                       engine::PointerEvent::EndDrag | engine::PointerEvent::CancelDrag) {}
};

void registerTestTypes(engine::Registry& registry);

} // namespace testing_support

template <> struct engine::EnumNames<testing_support::Flavour> {
    using F = testing_support::Flavour;
    static constexpr std::pair<F, std::string_view> values[] = {
        {F::Plain, "Plain"}, {F::Salty, "Salty"}, {F::Sweet, "Sweet"}};
};
