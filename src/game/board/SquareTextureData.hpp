#pragma once
// The colour themes: a cycle of colours, each with the picture of a placed cell in that
// colour, and the theme state that the board paints with and the score advances. One shared data
// asset holds it, so the state lives across scene reloads until the score keeper resets it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/data_asset.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class SquareTextureData : public engine::DataAsset {
public:
    /// One colour of the cycle.
    struct TextureData {
        std::string texture; ///< the sprite an image shows in this colour
        Config::SquareColor squareColor = Config::SquareColor::NotSet;
    };

    /// Back to the first colour with the first threshold.
    void SetStartColor();
    /// The last entry holding currentColor, or 0 when none does.
    [[nodiscard]] std::int32_t GetCurrentColorIndex() const;
    /// Moves on to the next colour; the next threshold is 10 beyond `current_score`.
    void UpdateColors(std::int32_t current_score);

    [[nodiscard]] Config::SquareColor nextColor() const { return _nextColor; }
    /// Puts the theme back where a saved run left it.
    void restore(std::int32_t threshold, Config::SquareColor current, Config::SquareColor next) {
        tresholdVal = threshold;
        currentColor = current;
        _nextColor = next;
    }

    void onLoaded() override { SetStartColor(); }
    [[nodiscard]] std::optional<std::string> validate() const override;

    std::int32_t tresholdVal = 10;
    /// The first threshold, and how far beyond the score each step puts the next.
    static constexpr std::int32_t kStartThreshold = 10;
    std::vector<TextureData> activeSquareTextures;
    Config::SquareColor currentColor = Config::SquareColor::NotSet;

private:
    Config::SquareColor _nextColor = Config::SquareColor::NotSet;
};

} // namespace quorbel
