#pragma once
// The device's vibration: a short buzz the game gives on a placement and a longer one on
// a clear. Game code reaches it as engine.system<Vibration>(); where nothing can vibrate
// (the desktop, a browser without the vibration API, the headless back end unless a test
// says otherwise) available() is false and pulses are dropped.
#include <memory>
#include <type_traits>

#include "engine/engine.hpp"

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    /// Whether this device can vibrate at all.
    [[nodiscard]] virtual bool canVibrate() const = 0;
    /// Vibrates for about this long; returns at once.
    virtual void vibrate(int milliseconds) = 0;
};

class Vibration final : public EngineSystem {
public:
    explicit Vibration(Engine& engine);

    [[nodiscard]] bool available() const { return backend_->canVibrate(); }
    /// A buzz of `milliseconds` (1 to 1000), where the device can vibrate.
    void pulse(int milliseconds);

    /// Replaces the backend; returns the new one.
    template <class T> T& setBackend(std::unique_ptr<T> backend) {
        static_assert(std::is_base_of_v<Vibrator, T>);
        T& ref = *backend;
        backend_ = std::move(backend);
        return ref;
    }
    [[nodiscard]] Vibrator& backend() { return *backend_; }

private:
    std::unique_ptr<Vibrator> backend_;
};

} // namespace engine
