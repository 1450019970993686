#pragma once
// Vibration in the browser: navigator.vibrate, where the browser has it (phones' Chrome
// and Firefox; not Safari, not a desktop without a vibration motor's API).
#include "engine/services/vibration.hpp"

namespace engine::web {

class BrowserVibrator final : public Vibrator {
public:
    BrowserVibrator();
    [[nodiscard]] bool canVibrate() const override { return able_; }
    void vibrate(int milliseconds) override;

private:
    bool able_ = false;
};

} // namespace engine::web
