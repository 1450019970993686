#pragma once
// Shows the skin in use ("UseCoin", read once on start): its picture on the object's own
// sprite renderer, and only the scene object that belongs to it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class RandomImage : public engine::Component {
public:
    std::int32_t skinInUse = 0;
    std::vector<std::string> skinPictures;
    std::vector<engine::Ref<engine::SceneObject>> objects;

    void onStart() override;
    void onUpdate() override;

private:
    void Change();
};

} // namespace quorbel
