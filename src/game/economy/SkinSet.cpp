#include "game/economy/SkinSet.hpp"

namespace quorbel {

const SkinSet::Skin& SkinSet::skin(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= skins.size()) return skins.front();
    return skins[static_cast<std::size_t>(n)];
}

std::optional<std::string> SkinSet::validate() const {
    if (skins.empty()) return "field 'skins': at least the default skin is needed";
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const Skin& s = skins[i];
        const std::string where = "field 'skins[" + std::to_string(i) + "]";
        if (s.piece.empty() || !s.piece.ends_with(".svg"))
            return where + ".piece': the picture of a sprite (.svg), not \"" + s.piece + "\"";
        for (const float c : {s.tint.r, s.tint.g, s.tint.b, s.tint.a})
            if (!(c >= 0 && c <= 1)) return where + ".tint': each part from 0 to 1";
        if (s.tint.a != 1) return where + ".tint': opaque (the game fades cells itself)";
    }
    return std::nullopt;
}

} // namespace quorbel
