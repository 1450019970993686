#include "game/visuals/randomImageCho.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void randomImageCho::onStart() {
    picked = engine().random().range(0, kSlots);
    const auto slot = static_cast<std::size_t>(picked);
    if (slot >= textures.size() || textures[slot].empty()) return;
    if (engine::RawImage* image = background.get()) image->setTexture(textures[slot]);
}

} // namespace quorbel
