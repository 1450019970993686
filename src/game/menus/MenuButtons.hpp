#pragma once
// Loads a scene by name for a button. The first one created on a device (outside
// development mode) switches the engine's debug log off for the rest of the run, so players'
// phones spend nothing on diagnostics.
#include <string>

#include "engine/core/component.hpp"

namespace quorbel {

class MenuButtons : public engine::Component {
public:
    void onCreate() override;

    void LoadScene(std::string name);
};

} // namespace quorbel
