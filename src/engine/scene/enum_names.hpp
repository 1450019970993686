#pragma once
// Names of an enumeration's values for scene files, declared apart from the field readers
// so that a component's header can name its enumerations without the JSON library.
// Give it a specialisation next to the enumeration with
//   static constexpr std::pair<E, std::string_view> values[] = {{E::A, "A"}, ...};
#include <string_view>
#include <utility>

namespace engine {

template <class E> struct EnumNames;

} // namespace engine
