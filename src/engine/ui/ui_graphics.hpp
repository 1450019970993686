#pragma once
// The UI graphics: components that draw into their object's UI rect and that the
// pointer can hit. A graphic gives its object a default rect when it has none. What they
// show changes through their setters, which tell the draw list (scene_changes.hpp).
#include <string>
#include <string_view>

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
    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    [[nodiscard]] Color tint() const { return tint_; }
    /// 0..1; only with a fill method.
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void setSprite(std::string_view sprite) { setDrawn(sprite_, sprite); }
    void setTint(Color tint) { setDrawn(tint_, tint); }
    void setFillAmount(float amount) { setDrawn(fillAmount_, amount); }
    void setFillMethod(FillMethod method) { setDrawn(fillMethod_, method); }
    void setPreserveAspect(bool preserve) { setDrawn(preserveAspect_, preserve); }

    [[nodiscard]] DrawContent content() const override;

private:
    std::string sprite_;
    Color tint_{};
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::None;
    bool preserveAspect_ = false;
};

/// A whole texture stretched over the rect.
class RawImage final : public Graphic {
public:
    [[nodiscard]] const std::string& texture() const { return texture_; }
    [[nodiscard]] Color tint() const { return tint_; }
    void setTexture(std::string_view texture) { setDrawn(texture_, texture); }
    void setTint(Color tint) { setDrawn(tint_, tint); }

    [[nodiscard]] DrawContent content() const override;

private:
    std::string texture_;
    Color tint_{};
};

/// A line of text laid out in the rect. Text does not take the pointer unless asked to,
/// so labels on buttons leave the clicks to the button's image.
class TextLabel final : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    [[nodiscard]] const std::string& text() const { return text_; }
    /// In canvas units.
    [[nodiscard]] float fontSize() const { return fontSize_; }
    [[nodiscard]] Color color() const { return color_; }
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    [[nodiscard]] bool bold() const { return bold_; }
    /// True: text wider than the rect is drawn at the largest size at which it fits.
    [[nodiscard]] bool shrinkToFit() const { return shrinkToFit_; }
    void setText(std::string_view text) { setDrawn(text_, text); }
    void setFontSize(float size) { setDrawn(fontSize_, size); }
    void setColor(Color color) { setDrawn(color_, color); }
    void setAlignment(TextAlignment alignment) { setDrawn(alignment_, alignment); }
    void setBold(bool bold) { setDrawn(bold_, bold); }
    void setShrinkToFit(bool shrink) { setDrawn(shrinkToFit_, shrink); }

    [[nodiscard]] DrawContent content() const override;

private:
    std::string text_;
    float fontSize_ = 36;
    Color color_{};
    TextAlignment alignment_ = TextAlignment::Center;
    bool bold_ = false;
    bool shrinkToFit_ = false;
};

} // namespace engine
