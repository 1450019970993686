#pragma once
// Components for engine tests: a recorder that writes every lifecycle call into a shared
// journal ("Name.onCreate"), and a registry holding the test types.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/scene/registry.hpp"

namespace testing_support {

using Journal = std::vector<std::string>;

/// The journal every Recorder writes to; tests clear it.
Journal& journal();

class Recorder : public engine::Component {
public:
    /// Written in the journal instead of the object's name when set.
    std::string label;
    int updates = 0;

    void onCreate() override { note("onCreate"); }
    void onEnable() override { note("onEnable"); }
    void onStart() override { note("onStart"); }
    void onUpdate() override {
        ++updates;
        note("onUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    /// An operation for delayed calls and bindings.
    void Ping() { note("Ping"); }
    void PingWith(int n) { note("Ping " + std::to_string(n)); }
    void PingText(std::string text) { note("Ping " + text); }

    void note(const std::string& what) {
        journal().push_back((label.empty() ? gameObject().name() : label) + "." + what);
    }
};

/// A registry with the engine test components (and, with game = true, every game type).
std::shared_ptr<const engine::Registry> testRegistry();

} // namespace testing_support
