#include "platform/sdl/sprite_sizing.hpp"

#include <algorithm>

namespace engine::sdl {

int SpriteSizing::sizeClass(int side, int maxSide) {
    int size = 1;
    while (size < side && size < maxSide)
        size *= 2;
    return std::min(size, maxSide);
}

bool SpriteSizing::resizing(std::string_view path) const {
    const auto it = states_.find(path);
    return it != states_.end() && it->second.resizing;
}

void SpriteSizing::widen(State& s, SpriteSize asked) {
    s.smallest = {std::min(s.smallest.width, asked.width),
                  std::min(s.smallest.height, asked.height)};
    s.largest = {std::max(s.largest.width, asked.width), std::max(s.largest.height, asked.height)};
}

bool SpriteSizing::steady(State& s, SpriteSize asked, std::uint64_t frame) {
    // A size not asked in this frame or the one before has no frames in a row to go on.
    std::erase_if(s.recent, [frame](const Recent& r) { return r.last + 1 < frame; });
    auto it = std::find_if(s.recent.begin(), s.recent.end(),
                           [&](const Recent& r) { return r.size == asked; });
    if (it == s.recent.end()) {
        s.recent.push_back({asked, frame, 1});
        return kSteadyFrames <= 1;
    }
    if (frame != it->last) {
        ++it->frames;
        it->last = frame;
    }
    return it->frames >= kSteadyFrames;
}

SpriteSize SpriteSizing::rasterSize(std::string_view path, SpriteSize asked, std::uint64_t frame,
                                    int maxSide) {
    auto it = states_.find(path);
    if (it == states_.end()) it = states_.emplace(std::string(path), State{}).first;
    State& s = it->second;
    if (!s.resizing) {
        if (frame != s.lastNewSize) {
            const bool close = s.streak > 0 && frame - s.lastNewSize <= kGapFrames;
            s.streak = close ? s.streak + 1 : 1;
            s.lastNewSize = frame;
            if (!close) s.smallest = s.largest = asked;
        }
        widen(s, asked);
        if (s.streak < kResizingFrames) return asked;
        s.resizing = true;
    }
    widen(s, asked);
    if (steady(s, asked, frame)) return asked;
    const auto side = [maxSide](int wanted, int smallest, int largest) {
        return smallest == largest ? wanted : sizeClass(wanted, maxSide);
    };
    return {side(asked.width, s.smallest.width, s.largest.width),
            side(asked.height, s.smallest.height, s.largest.height)};
}

} // namespace engine::sdl
