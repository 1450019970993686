#include "game/visuals/RandomImageBG.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void RandomImageBG::onStart() {
    images = {s0, s1, s2, s3};
    changeImage();
}

void RandomImageBG::changeImage() {
    const int i = engine().random().range(0, static_cast<int>(images.size()));
    if (engine::Image* image = randomImage.get())
        image->setSprite(images[static_cast<std::size_t>(i)]);
}

} // namespace quorbel
