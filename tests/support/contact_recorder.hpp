#pragma once
// A component that writes every contact it hears into the shared journal:
// "Name.enter Other", "Name.stay Other", "Name.exit Other".
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/contact_handlers.hpp"
#include "support/recorder.hpp"

namespace testing_support {

class ContactRecorder : public engine::Component, public engine::ContactHandlers {
public:
    /// Written in the journal instead of the object's name when set.
    std::string label;
    /// Throws after noting an enter.
    bool failOnEnter = false;

    void onTriggerEnter2D(engine::BoxCollider2D& other) override {
        note("enter", other);
        if (failOnEnter) throw std::runtime_error("refused " + other.gameObject().name());
    }
    void onTriggerStay2D(engine::BoxCollider2D& other) override { note("stay", other); }
    void onTriggerExit2D(engine::BoxCollider2D& other) override { note("exit", other); }

private:
    void note(const char* what, const engine::BoxCollider2D& other) {
        journal().push_back((label.empty() ? gameObject().name() : label) + "." + what + " " +
                            other.gameObject().name());
    }
};

} // namespace testing_support
