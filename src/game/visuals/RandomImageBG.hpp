#pragma once
// A background that shows one of four pictures, picked at random when its scene starts.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class RandomImageBG : public engine::Component {
public:
    engine::Ref<engine::Image> randomImage;
    /// The four candidate pictures (sprite paths).
    std::string s0, s1, s2, s3;
    /// Rebuilt from s0 to s3 on start, whatever the scene put here.
    std::vector<std::string> images;

    void onStart() override;

    /// Shows one of `images`, each as likely as the others.
    void changeImage();
};

} // namespace quorbel
