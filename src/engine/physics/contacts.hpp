#pragma once
// 2D trigger contacts between BoxCollider2D boxes.
//
// One contact step runs per frame, in the contacts step (so none while the time scale
// is 0; when time runs again the next step compares with the last step before the pause).
// A step takes every box that is enabled and whose component is active (its object is
// live and active in the hierarchy), finds the pairs whose world boxes overlap (strictly:
// boxes that only touch at an edge do not) and compares them with the previous step:
//   - a pair that no longer overlaps, or one of whose boxes was moved away, disabled or
//     hidden, ends: onTriggerExit2D;
//   - a pair that did not overlap begins: onTriggerEnter2D;
//   - a pair that overlapped and still does stays: onTriggerStay2D.
// Each report goes to the active components that implement ContactHandlers on the
// object of the pair's earlier box, then on the object of its later box, each in the
// order of the object's components. Earlier means registered first: boxes register when
// they are created, so in scene order at a scene load and in creation order after that.
// Order within a step: every end first, then begins and stays together; within each
// group the pairs are ordered by their earlier box, then by their later box.
//
// A destroyed box cannot be handed to anyone in a later step, so its contacts end as it
// is destroyed (its onDestroy, at the end of the frame): the other side hears
// onTriggerExit2D while the box can still be looked at; the destroyed side, and a side
// that is itself being destroyed in the same pass, hear nothing. This happens even while
// the time scale is 0.
//
// A handler that throws costs one error-log line; the other handlers still run.
// Boxes are swept along x, so a step costs about n log n plus the pairs close in x, and
// it allocates nothing once its lists have grown to the scene's size. A step after which
// nothing placed changed (no transform, rect, box, activity or object: the world's
// SceneChanges) and no box came or went finds the pairs it found before without
// recomputing a box; it still reports them as staying.
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/contact_handlers.hpp"

namespace engine {

class ContactSystem final : public EngineSystem {
public:
    explicit ContactSystem(Engine& engine);

    /// One contact step. The frame runs it; benchmarks and tools may call it directly.
    void step();
    /// The number of overlapping pairs the last step found (less those destroyed since).
    [[nodiscard]] std::size_t contactCount() const { return contacts_.size(); }

private:
    friend class BoxCollider2D;

    enum class Kind : std::uint8_t { Enter, Stay, Exit };

    struct Entry {
        Ref<BoxCollider2D> box;
        std::uint64_t order = 0; ///< registration number, increasing
    };
    /// An entry's world box in this step; an inactive box has minX = +infinity.
    struct Extent {
        float minX, maxX, minY, maxY;
    };
    struct Pair {
        std::uint64_t first = 0, second = 0; ///< registration numbers, first < second
        Ref<BoxCollider2D> a, b;             ///< the boxes registered first and second
    };
    struct Report {
        Kind kind;
        Ref<BoxCollider2D> a, b;
    };

    void add(BoxCollider2D& box);
    void remove(BoxCollider2D& box);

    void collect();
    void sweep();
    void compare();
    void deliver(Kind kind, const Ref<BoxCollider2D>& to, const Ref<BoxCollider2D>& other);

    Engine& engine_;
    std::uint64_t nextOrder_ = 1;
    bool stepping_ = false;
    std::vector<Entry> boxes_;          ///< in registration order
    std::vector<Extent> extents_;       ///< by entry
    std::vector<std::uint32_t> byLeft_; ///< entries by left edge, inactive ones last
    bool reorder_ = false;              ///< entries came or went since the last step
    std::uint64_t placedAt_ = 0;        ///< SceneChanges::placed() at the last collect
    std::vector<Pair> contacts_, found_;
    std::vector<Report> reports_;
};

} // namespace engine
