#pragma once
// Stands in for the main menu's buttons until the real menus exist: loads a scene by name.
#include <string>

#include "engine/component.hpp"

namespace quorbel {

class MenuStandIn : public engine::Component {
public:
    void LoadScene(std::string sceneName);
};

} // namespace quorbel
