#include "engine/input_feed.hpp"

#include "engine/services/ads.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void InputFeed::setScreen(Screen screen) {
    engine_.system<Display>().setScreen(screen);
}
bool InputFeed::adShown() const {
    const Ads* ads = engine_.findSystem<Ads>();
    return ads && ads->isShowing();
}
void InputFeed::press(Vec2 screen) {
    gamePointer_ = !adShown();
    if (gamePointer_) engine_.system<EventSystem>().press(screen);
}
void InputFeed::move(Vec2 screen) {
    if (gamePointer_ && !adShown()) engine_.system<EventSystem>().move(screen);
}
void InputFeed::release(Vec2 screen) {
    if (gamePointer_) engine_.system<EventSystem>().release(screen);
    gamePointer_ = false;
}
void InputFeed::key(Key key, bool down) {
    if (down && adShown()) {
        if (key == Key::Escape) InputFeed::closeAd(); // a recorder keeps the key, not a close
        return;
    }
    engine_.input().queueKey(key, down);
}
bool InputFeed::closeAd() {
    Ads* ads = engine_.findSystem<Ads>();
    return ads && ads->close();
}

} // namespace engine
