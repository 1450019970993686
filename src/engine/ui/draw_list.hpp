#pragma once
// What the screen shows, rebuilt from the scene in the draw-list step of a frame, in the
// order of draw_order.hpp. A backend draws items() and may skip a frame whose version()
// is the one it drew last.
//
// Only a frame in which something drawn changed (the world's SceneChanges moved) walks
// the scene again; any other returns at once. A rebuild keeps the list's storage: entries
// and their strings are overwritten in place, so a steady screen costs no allocation, and
// comparing while overwriting is how it knows whether the picture really changed (a
// value set and set back within a frame changes nothing).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/draw_item.hpp"
#include "engine/ui/draw_order.hpp"

namespace engine {

class DrawList final : public EngineSystem {
public:
    explicit DrawList(Engine& engine);

    [[nodiscard]] std::span<const DrawItem> items() const { return {items_.data(), count_}; }
    /// Changes exactly when a rebuild gives a list that differs from the one before.
    [[nodiscard]] std::uint64_t version() const { return version_; }

    /// Called by the frame; tests may call it to look at the scene between frames.
    void rebuild();
    /// How many times rebuild() walked the scene (for tests and benchmarks).
    [[nodiscard]] std::uint64_t walks() const { return walks_; }

private:
    void put(DrawKind kind, std::string_view source, const DrawStyle& style,
             const Placement& placement, const std::optional<ClipRect>& clip);

    Engine& engine_;
    std::vector<DrawItem> items_; // items_[count_..] are spare slots kept for their memory
    std::size_t count_ = 0;
    std::vector<DrawLayer> layers_;
    std::vector<ShownGraphic> graphics_;
    std::uint64_t version_ = 0;
    std::uint64_t walks_ = 0;
    std::uint64_t builtAt_ = 0; ///< SceneChanges::drawn() at the last walk
    bool changed_ = false;
};

} // namespace engine
