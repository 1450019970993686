#include "game/menus/PlaySettings.hpp"

#include "engine/engine.hpp"
#include "engine/services/vibration.hpp"
#include "game/audio/MoveFeedback.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void PlaySettings::onStart() {
    if (vibrationRow) vibrationRow->setActive(engine().system<engine::Vibration>().available());
    show();
}

void PlaySettings::show() {
    engine::Preferences& prefs = engine().prefs();
    if (liftLabel)
        liftLabel->setText(prefs.getInt(keys::kPieceLift, 0) == 1 ? kCloseLift : kClassicLift);
    const bool vibrates = prefs.getInt(keys::kVibrationOn, 1) != 0;
    if (vibrationLabel) vibrationLabel->setText(vibrates ? "OFF" : "ON");
    if (vibrationLook) vibrationLook->setTint(vibrates ? SoundManager::kLit : SoundManager::kUnlit);
}

void PlaySettings::ToggleLift() {
    engine::Preferences& prefs = engine().prefs();
    prefs.setInt(keys::kPieceLift, prefs.getInt(keys::kPieceLift, 0) == 1 ? 0 : 1);
    show();
}

void PlaySettings::ToggleVibration() {
    engine::Preferences& prefs = engine().prefs();
    const bool vibrates = prefs.getInt(keys::kVibrationOn, 1) != 0;
    prefs.setInt(keys::kVibrationOn, vibrates ? 0 : 1);
    show();
    // Switched on: a buzz says what it does.
    if (!vibrates) engine().system<engine::Vibration>().pulse(kPlacementBuzzMs);
}

} // namespace quorbel
