#pragma once
// A number label that counts up: when whoever keeps the number writes a higher one into
// the label on this object, the label shows the numbers on the way there over `seconds`
// and ends on the written value. Only the look changes: what was written is what the
// keeper stores and reports. A lower number (a new run) and anything that is not a plain
// whole number show at once.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class CountingLabel : public engine::Component {
public:
    /// How long a count takes, in real seconds (it goes on while the game is paused).
    double seconds = 0.45;

    void onCreate() override;
    void onUpdate() override;

    /// Whether it is still on its way to the value last written.
    [[nodiscard]] bool counting() const { return counting_; }
    /// Whether the label shows the value last written, with no count to start or finish.
    [[nodiscard]] bool settled() const;

private:
    void write(std::int64_t value);

    engine::Ref<engine::TextLabel> label_;
    std::string lastWritten_; // the text this component wrote last
    std::int64_t from_ = 0;
    std::int64_t target_ = 0;
    double elapsed_ = 0;
    bool counting_ = false;
    bool known_ = false; // a value has been seen
};

} // namespace quorbel
