#include "platform/sdl/changed_areas.hpp"

#include <algorithm>
#include <limits>

namespace engine::sdl {

namespace {

/// Pixels the common box of two has beyond theirs.
std::int64_t waste(const PixelBox& a, const PixelBox& b) {
    return a.joined(b).area() - a.area() - b.area();
}

/// Two boxes are painted as one when that costs few pixels more than painting both: each
/// area painted is a pass over the items. Measured against the smaller of the two, so
/// that a large area does not swallow small boxes from afar.
bool worthJoining(const PixelBox& a, const PixelBox& b) {
    constexpr std::int64_t kSmall = 32 * 32;
    return a.intersects(b) || waste(a, b) <= std::max(kSmall, std::min(a.area(), b.area()) / 2);
}

} // namespace

PixelBox PixelBox::joined(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

PixelBox PixelBox::cut(const PixelBox& o) const {
    const PixelBox c{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                     std::min(bottom, o.bottom)};
    return c.empty() ? PixelBox{} : c;
}

void ChangedAreas::reset(const PixelBox& bounds) {
    bounds_ = bounds;
    areas_.clear();
    areas_.reserve(kMaxAreas + 1); // once: later frames reuse it
}

void ChangedAreas::add(const PixelBox& box) {
    const PixelBox inside = box.cut(bounds_);
    if (inside.empty()) return;
    absorb(inside);
    while (areas_.size() > kMaxAreas)
        joinCheapestPair();
}

bool ChangedAreas::enclose(const PixelBox& box) {
    const PixelBox inside = box.cut(bounds_);
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        if (!areas_[i].intersects(inside) || areas_[i].contains(inside)) continue;
        const PixelBox grown = areas_[i].joined(inside);
        areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
        absorb(grown);
        return true; // the areas moved: the caller looks again from the start
    }
    return false;
}

std::int64_t ChangedAreas::area() const {
    std::int64_t sum = 0;
    for (const PixelBox& a : areas_)
        sum += a.area();
    return sum;
}

void ChangedAreas::absorb(PixelBox box) {
    for (std::size_t i = 0; i < areas_.size();) {
        if (worthJoining(areas_[i], box)) {
            box = box.joined(areas_[i]);
            areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0; // the grown box may now reach areas already passed
        } else {
            ++i;
        }
    }
    areas_.push_back(box);
}

void ChangedAreas::joinCheapestPair() {
    std::size_t a = 0, b = 1;
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < areas_.size(); ++i)
        for (std::size_t j = i + 1; j < areas_.size(); ++j)
            if (const std::int64_t w = waste(areas_[i], areas_[j]); w < least) {
                least = w;
                a = i;
                b = j;
            }
    const PixelBox both = areas_[a].joined(areas_[b]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(b));
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(a));
    absorb(both);
}

} // namespace engine::sdl
