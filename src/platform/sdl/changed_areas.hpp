#pragma once
// The parts of a picture to paint again after a few things moved: the boxes they left and
// entered, gathered into a few boxes that never overlap. Boxes that overlap, or whose
// common box wastes little, become one; past kMaxAreas the pair that wastes least is joined.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::sdl {

/// Whole pixels from (left, top) up to, not including, (right, bottom).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
    [[nodiscard]] std::int64_t area() const {
        return empty() ? 0 : std::int64_t{right - left} * std::int64_t{bottom - top};
    }
    [[nodiscard]] bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    [[nodiscard]] bool contains(const PixelBox& o) const {
        return o.empty() ||
               (left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom);
    }
    [[nodiscard]] PixelBox joined(const PixelBox& o) const;
    [[nodiscard]] PixelBox cut(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class ChangedAreas {
public:
    static constexpr std::size_t kMaxAreas = 12;

    /// Starts again with no area, inside `bounds` (what lies outside it is cut off).
    void reset(const PixelBox& bounds);
    /// Adds a box that changed.
    void add(const PixelBox& box);
    /// Grows the areas until `box` lies wholly inside one of them or outside all: a thing
    /// whose pixels depend on where it is cut (a scaled copy) is painted whole or not at all.
    /// True when an area grew.
    bool enclose(const PixelBox& box);

    [[nodiscard]] std::span<const PixelBox> areas() const { return areas_; }
    [[nodiscard]] std::int64_t area() const;

private:
    /// Adds a box, joining it with the areas it overlaps or lies close to, until it touches none.
    void absorb(PixelBox box);
    void joinCheapestPair();

    PixelBox bounds_;
    std::vector<PixelBox> areas_;
};

} // namespace engine::sdl
