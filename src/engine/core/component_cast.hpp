#pragma once
// dynamic_cast from a component, remembered for each concrete type. Walks of the scene
// (the draw list's rebuild, a press's raycast, component lookups) ask it of every
// component on every frame, and the answer depends on the component's type alone. A
// type is looked up, and its answer stored in a small open-addressed table, the first
// time it is seen; once the table is full, further types are simply cast each time.
// Main thread only, like the rest of the scene.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.hpp"

namespace engine {

namespace detail {
struct CastAnswer {
    const std::type_info* type = nullptr;
    bool is = false;
};
} // namespace detail

template <class T> T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, std::remove_cv_t<T>>) {
        return dynamic_cast<T*>(c); // a side interface: no static path from Component
    } else {
        if (!c) return nullptr;
        constexpr std::size_t kSlots = 128;
        static std::array<detail::CastAnswer, kSlots> answers{};
        const std::type_info* type = &typeid(*c);
        const auto hash = reinterpret_cast<std::uintptr_t>(type) >> 4;
        for (std::size_t probe = 0; probe < kSlots; ++probe) {
            detail::CastAnswer& slot = answers[(hash + probe) % kSlots];
            if (slot.type == type) return slot.is ? static_cast<T*>(c) : nullptr;
            if (slot.type == nullptr) {
                T* result = dynamic_cast<T*>(c);
                slot = {type, result != nullptr};
                return result;
            }
        }
        return dynamic_cast<T*>(c);
    }
}

} // namespace engine
