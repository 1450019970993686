#include "game/board/SquareTextureData.hpp"

#include "engine/core/saturating.hpp"

namespace quorbel {

void SquareTextureData::SetStartColor() {
    tresholdVal = kStartThreshold;
    currentColor = activeSquareTextures.at(0).squareColor;
    _nextColor = activeSquareTextures.at(1).squareColor;
}

std::int32_t SquareTextureData::GetCurrentColorIndex() const {
    std::int32_t index = 0;
    for (std::size_t i = 0; i < activeSquareTextures.size(); ++i)
        if (activeSquareTextures[i].squareColor == currentColor)
            index = static_cast<std::int32_t>(i);
    return index;
}

void SquareTextureData::UpdateColors(std::int32_t current_score) {
    currentColor = _nextColor;
    const std::int32_t i = GetCurrentColorIndex();
    const bool last = static_cast<std::size_t>(i) + 1 == activeSquareTextures.size();
    const std::size_t j = last ? 0 : static_cast<std::size_t>(i) + 1;
    _nextColor = activeSquareTextures.at(j).squareColor;
    tresholdVal = engine::saturatingAdd(current_score, kStartThreshold);
}

std::optional<std::string> SquareTextureData::validate() const {
    if (activeSquareTextures.size() < 2)
        return "field 'activeSquareTextures': the colour cycle needs at least two entries";
    return std::nullopt;
}

} // namespace quorbel
