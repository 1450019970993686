#pragma once
// The headless vibration: it cannot vibrate unless told it can (tests do), and records
// every pulse it is given.
#include <vector>

#include "engine/services/vibration.hpp"

namespace engine {

class HeadlessVibrator final : public Vibrator {
public:
    [[nodiscard]] bool canVibrate() const override { return able; }
    void vibrate(int milliseconds) override { pulses.push_back(milliseconds); }

    bool able = false;
    std::vector<int> pulses;
};

/// The headless vibrator behind a vibration system, or nullptr when another is in use.
[[nodiscard]] inline HeadlessVibrator* headlessVibrator(Vibration& vibration) {
    return dynamic_cast<HeadlessVibrator*>(&vibration.backend());
}

} // namespace engine
