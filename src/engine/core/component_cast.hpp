#pragma once
// dynamic_cast from a component, remembered for each concrete type. Walks of the scene
// (the draw list's rebuild, a press's raycast, component lookups) ask it of every
// component on every frame, and the answer depends on the component's type alone. Each
// component knows a small number for its type (Component::castIndex); the answer for a
// type is cast once, the first time that type is asked about, and kept in a table by that
// number, so a lookup is an index into an array. Past the table's size (more component
// types than any game here has) the cast is simply made each time.
// Main thread only, like the rest of the scene.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/component.hpp"

namespace engine {

template <class T> T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, std::remove_cv_t<T>>) {
        return dynamic_cast<T*>(c); // a side interface: no static path from Component
    } else {
        if (!c) return nullptr;
        constexpr std::size_t kTypes = 256;
        enum Answer : std::int8_t { NotAsked = 0, Is, IsNot };
        static std::array<Answer, kTypes> answers{};
        const std::uint32_t index = c->castIndex();
        if (index >= kTypes) return dynamic_cast<T*>(c);
        Answer& answer = answers[index];
        if (answer == NotAsked) answer = dynamic_cast<T*>(c) ? Is : IsNot;
        return answer == Is ? static_cast<T*>(c) : nullptr;
    }
}

} // namespace engine
