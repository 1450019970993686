#pragma once
// Tells a sprite drawn at steady sizes from one whose drawn size changes frame after frame
// (a loading bar filling, a panel growing in). The first gets an exact rasterisation at
// each size it is drawn at; the second is drawn scaled from a texture of a size class at
// or above the asked size, so an animation through hundreds of sizes costs a handful of
// rasterisations. Once a resizing sprite is asked at one size for a few frames in a row,
// that size gets its exact rasterisation again, so what a still screen shows stays sharp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

struct SpriteSize {
    int width = 0, height = 0;
    friend bool operator==(const SpriteSize&, const SpriteSize&) = default;
};

class SpriteSizing {
public:
    /// Frames in which a sprite is asked at a size it has no texture for, each within
    /// kGapFrames of the one before, that make it a resizing sprite.
    static constexpr int kResizingFrames = 3;
    static constexpr std::uint64_t kGapFrames = 10;
    /// Consecutive frames a resizing sprite is asked at one size before that size is
    /// rasterised exactly.
    static constexpr int kSteadyFrames = 3;

    /// The size to rasterise `path` at when it is asked at `asked` in `frame` and no
    /// texture of that exact size is kept: `asked` itself, or a larger size class to draw
    /// scaled. Frames must not go backwards; in frame 0 (no frame counter) the answer is
    /// always `asked`.
    SpriteSize rasterSize(std::string_view path, SpriteSize asked, std::uint64_t frame,
                          int maxSide);
    /// Whether `path` is taken for a resizing sprite.
    [[nodiscard]] bool resizing(std::string_view path) const;

    /// The smallest power of two at or above `side`, at most `maxSide`.
    static int sizeClass(int side, int maxSide);

private:
    struct Recent {
        SpriteSize size;
        std::uint64_t last = 0;
        int frames = 0;
    };
    struct State {
        std::uint64_t lastNewSize = 0;
        int streak = 0;
        bool resizing = false;
        // The sizes asked since the sprite began resizing: a side that never changed keeps
        // its exact pixels, one that did is rounded up to a size class.
        SpriteSize smallest, largest;
        std::vector<Recent> recent; ///< the sizes asked in the last two frames
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    static void widen(State& s, SpriteSize asked);
    /// True once `asked` was asked in kSteadyFrames consecutive frames.
    static bool steady(State& s, SpriteSize asked, std::uint64_t frame);

    std::unordered_map<std::string, State, NameHash, std::equal_to<>> states_;
};

} // namespace engine::sdl
