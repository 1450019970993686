#include "game/audio/BGScript.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void BGScript::onCreate() {
    keepSingleInstance(*this, BgInstance);
}

void BGScript::onStart() {
    Audio = gameObject().getComponent<engine::AudioSource>();
    // The music starts by itself; a player who turned it off finds it off.
    if (BgInstance.get() == this && Audio && engine().prefs().getInt(keys::kMusicOn, 1) == 0)
        Audio->Pause();
}

} // namespace quorbel
