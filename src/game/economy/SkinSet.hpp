#pragma once
// The shop's skins as the game draws them: for each shop item, the picture of a piece's
// cells (in the tray and while held) and a tint laid over every cell the game draws,
// pieces and the board's placed cells alike. The board keeps the colours and marks of
// its theme, which the rules read; a tint only changes their finish.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/data_asset.hpp"

namespace quorbel {

class SkinSet : public engine::DataAsset {
public:
    struct Skin {
        std::string piece;
        engine::Color tint{};
    };
    std::vector<Skin> skins;

    /// The skin of shop item `n`; the first (the default skin) for an unknown number.
    [[nodiscard]] const Skin& skin(int n) const;
    [[nodiscard]] std::optional<std::string> validate() const override;
};

} // namespace quorbel
