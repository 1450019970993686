#include "engine/services/vibration.hpp"

#include <algorithm>

#include "engine/platform_services.hpp"

namespace engine {

Vibration::Vibration(Engine& engine) : backend_(engine.platform().makeVibrator()) {}

void Vibration::pulse(int milliseconds) {
    if (milliseconds <= 0 || !backend_->canVibrate()) return;
    backend_->vibrate(std::min(milliseconds, 1000));
}

} // namespace engine
