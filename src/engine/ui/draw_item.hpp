#pragma once
// One entry of the draw list: what to draw and where, in world units. A backend draws
// the entries in order, each over the ones before it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/scene/enum_names.hpp"

namespace engine {

enum class DrawKind { Image, RawImage, Text, Sprite };

/// How much of an image is shown: fillAmount of it, growing from the left (Horizontal)
/// or the bottom (Vertical); None shows it whole.
enum class FillMethod { None, Horizontal, Vertical };

enum class TextAlignment { Left, Center, Right };

/// Everything about an entry's look except its text or path.
struct DrawStyle {
    Color tint{};
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    float fontSize = 0; ///< in the draw list: text height in world units
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    /// Text only: drawn smaller when it would be wider than its placement.
    bool shrinkToFit = false;
    friend bool operator==(const DrawStyle&, const DrawStyle&) = default;
};

/// A world-space rectangle: its centre, its size and its turn in degrees about z.
struct Placement {
    Vec2 centre{};
    Vec2 size{};
    float rotation = 0;
    friend constexpr bool operator==(Placement, Placement) = default;
};

/// An axis-aligned world-space area outside of which nothing of the entry shows.
struct ClipRect {
    Vec2 min{}, max{};
    friend constexpr bool operator==(ClipRect, ClipRect) = default;
};

/// What a UI graphic shows; `source` points into the graphic and is read at once.
struct DrawContent {
    DrawKind kind = DrawKind::Image;
    std::string_view source; ///< sprite path, texture path or text
    DrawStyle style;
};

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    /// The sprite or texture path under assets/sprites/, or the text. Empty for an
    /// image without a sprite: a plain rectangle of the tint.
    std::string source;
    DrawStyle style;
    Placement placement;
    std::optional<ClipRect> clip;
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

} // namespace engine

template <> struct engine::EnumNames<engine::FillMethod> {
    using F = engine::FillMethod;
    static constexpr std::pair<F, std::string_view> values[] = {
        {F::None, "None"}, {F::Horizontal, "Horizontal"}, {F::Vertical, "Vertical"}};
};

template <> struct engine::EnumNames<engine::TextAlignment> {
    using A = engine::TextAlignment;
    static constexpr std::pair<A, std::string_view> values[] = {
        {A::Left, "Left"}, {A::Center, "Center"}, {A::Right, "Right"}};
};
