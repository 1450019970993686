#pragma once
// The UI graphics: components that draw into their object's UI rect and that the
// pointer can hit. A graphic gives its object a default rect when it has none.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/draw_item.hpp"

namespace engine {

/// The base of Image, RawImage and TextLabel: the draw list asks it what it shows, the
/// event system asks whether the pointer may hit it.
class Graphic : public Component {
public:
    /// False makes the graphic transparent to the pointer: hits go to what lies below.
    bool raycastTarget = true;

    void onCreate() override;
    [[nodiscard]] virtual DrawContent content() const = 0;
};

/// A sprite (path under assets/sprites/; none: a plain rectangle) stretched over the
/// rect, tinted, optionally filled only in part.
class Image final : public Graphic {
public:
    std::string sprite;
    Color tint{};
    float fillAmount = 1; ///< 0..1; only with a fill method
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;

    [[nodiscard]] DrawContent content() const override;
};

/// A whole texture stretched over the rect.
class RawImage final : public Graphic {
public:
    std::string texture;
    Color tint{};

    [[nodiscard]] DrawContent content() const override;
};

/// A line of text laid out in the rect. Text does not take the pointer unless asked to,
/// so labels on buttons leave the clicks to the button's image.
class TextLabel final : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    float fontSize = 36; ///< canvas units
    Color color{};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

    [[nodiscard]] DrawContent content() const override;
};

} // namespace engine
