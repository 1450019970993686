#include "engine/input_feed.hpp"

#include "engine/services/ads.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void InputFeed::setScreen(Screen screen) {
    engine_.system<Display>().setScreen(screen);
}
void InputFeed::press(Vec2 screen) {
    engine_.system<EventSystem>().press(screen);
}
void InputFeed::move(Vec2 screen) {
    engine_.system<EventSystem>().move(screen);
}
void InputFeed::release(Vec2 screen) {
    engine_.system<EventSystem>().release(screen);
}
void InputFeed::key(Key key, bool down) {
    engine_.input().queueKey(key, down);
}
bool InputFeed::closeAd() {
    Ads* ads = engine_.findSystem<Ads>();
    return ads && ads->close();
}

} // namespace engine
