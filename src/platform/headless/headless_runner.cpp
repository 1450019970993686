#include "platform/headless/headless_runner.hpp"

#include <cmath>

namespace engine::headless {

int HeadlessRunner::step(int frames) {
    int ran = 0;
    for (; ran < frames && !engine_.quitRequested(); ++ran) {
        engine_.frame(kFrameTime);
        for (Key key : releaseAfterFrame_)
            engine_.input().queueKey(key, false);
        releaseAfterFrame_.clear();
    }
    return ran;
}

int HeadlessRunner::runSeconds(double seconds) {
    return step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-9)));
}

void HeadlessRunner::tapKey(Key key) {
    engine_.input().queueKey(key, true);
    releaseAfterFrame_.push_back(key);
}

} // namespace engine::headless
