#pragma once
// Keys as the game sees them. A backend queues key events between frames; the frame
// makes them current, so "went down this frame" means since the previous frame.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape, ///< also the device's back key
    Space,
    Return,
    Count
};

/// "A".."Z", "Escape", "Space", "Return"; nullopt for any other name.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

class Input {
public:
    /// Called by a backend between frames.
    void queueKey(Key key, bool down);

    /// Called by the frame: this frame's key changes become current.
    void beginFrame();

    [[nodiscard]] bool getKeyDown(Key key) const { return down_[index(key)]; }
    [[nodiscard]] bool getKeyUp(Key key) const { return up_[index(key)]; }
    [[nodiscard]] bool getKey(Key key) const { return held_[index(key)]; }

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);

    struct KeyEvent {
        Key key;
        bool down;
    };
    std::vector<KeyEvent> queued_;
    std::array<bool, kCount> down_{}, up_{}, held_{};
};

} // namespace engine
