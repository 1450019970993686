#pragma once
// Scene changes bound to buttons: a scene by build index, the main menu, quitting, and the
// delayed play that shows a waiting picture and opens the furthest unlocked level 3 seconds
// later.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class SceneManaging : public engine::Component {
public:
    /// The build index the delayed play opens; "levelAt" from the start on.
    std::int32_t PlaySceneLoad = 1;
    /// Shown while the delayed play waits.
    engine::Ref<engine::SceneObject> rawImage;

    void onStart() override;

    void ChangeScene(int sceneIndex);
    void QuitGame();
    void PlayGameButton();
    void sangPlayGame();
    void BackMenuSceneButton();
};

} // namespace quorbel
