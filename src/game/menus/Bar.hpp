#pragma once
// The splash screen's loading bar: it fills over `time` seconds and the main menu opens
// 5 seconds after the start, full bar or not.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class Bar : public engine::Component {
public:
    /// Its horizontal scale shows the progress, from wherever the scene starts it to 1.
    engine::Ref<engine::SceneObject> bar;
    /// Seconds the bar takes to fill.
    std::int32_t time = 0;

    void onStart() override;

    void AnimateBar();
    void SangStart();
};

} // namespace quorbel
