#include "game/visuals/visual_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/visuals/CircleMove.hpp"
#include "game/visuals/MovementObject.hpp"
#include "game/visuals/Notice.hpp"
#include "game/visuals/RandomImageBG.hpp"
#include "game/visuals/randomImageCho.hpp"

namespace quorbel {

void registerVisualTypes(engine::Registry& registry) {
    registry.component<CircleMove>("CircleMove");
    registry.component<MovementObject>("MovementObject")
        .field("speed2", &MovementObject::speed)
        .field("position", &MovementObject::position)
        .field("index", &MovementObject::index);
    registry.component<Notice>("Notice")
        .field("message", &Notice::message)
        .field("seconds", &Notice::seconds)
        .op("Show", &Notice::show)
        .op("Hide", &Notice::hide);
    registry.component<RandomImageBG>("RandomImageBG")
        .field("randomImage", &RandomImageBG::randomImage)
        .field("s0", &RandomImageBG::s0)
        .field("s1", &RandomImageBG::s1)
        .field("s2", &RandomImageBG::s2)
        .field("s3", &RandomImageBG::s3)
        .field("images", &RandomImageBG::images)
        .op("changeImage", &RandomImageBG::changeImage);
    registry.component<randomImageCho>("randomImageCho")
        .field("Background", &randomImageCho::background)
        .field("myTextures", &randomImageCho::textures)
        .field("x", &randomImageCho::picked);
}

} // namespace quorbel
