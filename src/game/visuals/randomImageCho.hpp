#pragma once
// A raw image that shows one of six textures, picked at random when its scene starts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class randomImageCho : public engine::Component {
public:
    static constexpr int kSlots = 6;

    engine::Ref<engine::RawImage> background;
    /// Six texture paths; the scene fills them all.
    std::vector<std::string> textures = std::vector<std::string>(kSlots);
    /// The slot picked on start, from 0 to 5.
    std::int32_t picked = 0;

    /// A pick that falls on a slot the scene left out or left empty keeps the texture the
    /// raw image has, rather than showing nothing or reading past the list.
    void onStart() override;
};

} // namespace quorbel
