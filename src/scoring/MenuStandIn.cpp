/*
 * Requests the named scene, then plays the click sound for the press.
 */
#include "scoring/MenuStandIn.hpp"

#include "audio/SfxManager.hpp"
#include "engine/engine.hpp"

namespace quorbel {

void MenuStandIn::LoadScene(std::string sceneName) {
    engine().loadScene(sceneName);
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
