#include "engine/core/input.hpp"

namespace engine {

namespace {
constexpr std::string_view kNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",      "M",     "N",     "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Escape", "Space", "Return"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

void Input::queueKey(Key key, bool down) {
    queued_.push_back({key, down});
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    for (const KeyEvent& e : queued_) {
        const std::size_t i = index(e.key);
        if (e.down && !held_[i]) down_[i] = true;
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
    }
    queued_.clear();
}

} // namespace engine
