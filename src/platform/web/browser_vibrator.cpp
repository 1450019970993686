#include "platform/web/browser_vibrator.hpp"

#include <emscripten.h>

namespace engine::web {

namespace {

// clang-format off
EM_JS(int, quorbel_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
EM_JS(void, quorbel_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

} // namespace

BrowserVibrator::BrowserVibrator() : able_(quorbel_can_vibrate() != 0) {}

void BrowserVibrator::vibrate(int milliseconds) {
    if (able_) quorbel_vibrate(milliseconds);
}

} // namespace engine::web
