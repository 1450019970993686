#pragma once
// Counters of what changed in a world's objects, read by the steps that redo their work
// only after a change: the draw list rebuilds when `drawn` moved since its last rebuild,
// the contact step recomputes its boxes when `placed` moved since its last step.
//
// Every piece of state that the draw list or the contact step reads changes through a
// setter that notes it here (the objects' transforms, rects, activity, hierarchy and
// components, and the fields of the drawn components), and only when the value really
// differs, so a frame in which nothing changed moves neither counter.
#include <cstdint>
#include <utility>

namespace engine {

class SceneChanges {
public:
    [[nodiscard]] std::uint64_t drawn() const { return drawn_; }
    [[nodiscard]] std::uint64_t placed() const { return placed_; }

    /// A change of how something looks only: a colour, a text, a sprite, a drawing order.
    void noteDrawn() { ++drawn_; }
    /// A change of where something is or whether it takes part at all: a transform, a
    /// rect, a box, an object or a component shown, hidden, made, moved or destroyed.
    /// What moves is drawn differently too.
    void notePlaced() {
        ++placed_;
        ++drawn_;
    }

private:
    // Both start above 0, so that a reader that has seen nothing yet (0) does its work once.
    std::uint64_t drawn_ = 1;
    std::uint64_t placed_ = 1;
};

/// Sets `field` to `value` when they differ; returns whether they did.
template <class T, class U> bool assignIfChanged(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    return true;
}

} // namespace engine
