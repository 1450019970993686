#include "game/economy/RandomImage.hpp"

#include "engine/engine.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void RandomImage::onStart() {
    Change();
}

void RandomImage::Change() {
    skinInUse = engine().prefs().getInt(keys::kSkinInUse, 0);
    // A skin number without a picture keeps the picture the scene gave.
    if (skinInUse < 0 || static_cast<std::size_t>(skinInUse) >= skinPictures.size()) return;
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>())
        renderer->setSprite(skinPictures[static_cast<std::size_t>(skinInUse)]);
}

void RandomImage::onUpdate() {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (engine::SceneObject* o = objects[i].get())
            o->setActive(static_cast<std::int64_t>(i) == skinInUse);
}

} // namespace quorbel
