#pragma once
// dynamic_cast from a component, remembered for each concrete type. Walks of the scene
// (the draw list's rebuild, a press's raycast, component lookups) ask it of every
// component on every frame, and the answer depends on the component's type alone. A
// type is looked up, and its answer stored, the first time it is seen. Main thread only,
// like the rest of the scene.
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.hpp"

namespace engine {

template <class T> T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, std::remove_cv_t<T>>) {
        return dynamic_cast<T*>(c); // a side interface: no static path from Component
    } else {
        if (!c) return nullptr;
        static std::vector<std::pair<const std::type_info*, bool>> known;
        const std::type_info* type = &typeid(*c);
        for (const auto& [t, is] : known)
            if (t == type) return is ? static_cast<T*>(c) : nullptr;
        T* result = dynamic_cast<T*>(c);
        known.emplace_back(type, result != nullptr);
        return result;
    }
}

} // namespace engine
