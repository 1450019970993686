#include "game/economy/SkinLook.hpp"

#include "engine/engine.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

namespace {
// The tint's colour; the alpha stays the game's own (held and gliding pieces fade).
void tint(engine::Image& image, const engine::Color& c) {
    if (image.tint().r != c.r || image.tint().g != c.g || image.tint().b != c.b)
        image.setTint({c.r, c.g, c.b, image.tint().a});
}
} // namespace

void SkinLook::onStart() {
    skin_ = engine().prefs().getInt(keys::kSkinInUse, 0);
}

void SkinLook::onUpdate() {
    const SkinSet* set = skins.get();
    if (!set) return;
    const SkinSet::Skin& skin = set->skin(skin_);
    if (shapeStorage)
        for (const auto& piece : shapeStorage->shapeList)
            if (piece)
                for (const auto& cell : piece->cells())
                    if (auto* image = cell ? cell->getComponent<engine::Image>() : nullptr) {
                        image->setSprite(skin.piece);
                        tint(*image, skin.tint);
                    }
    if (!grid) return;
    for (std::size_t i = 0; i < grid->squares().size(); ++i) {
        const GridSquare& square = grid->square(i);
        if (engine::Image* placed = square.activeImage.get()) tint(*placed, skin.tint);
        // The aiming preview, when there is one: the first grandchild named Piece.
        for (const auto& child : square.gameObject().children())
            if (child->name() == "Preview")
                for (const auto& part : child->children())
                    if (part->name() == "Piece")
                        if (auto* image = part->getComponent<engine::Image>())
                            tint(*image, skin.tint);
    }
}

} // namespace quorbel
