#include "game/visuals/randomImageCho.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void randomImageCho::onStart() {
    x = engine().random().range(0, slots);
    const auto slot = static_cast<std::size_t>(x);
    if (slot >= myTextures.size() || myTextures[slot].empty()) return;
    if (engine::RawImage* image = Background.get()) image->setTexture(myTextures[slot]);
}

} // namespace quorbel
