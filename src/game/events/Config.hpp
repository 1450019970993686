#pragma once
// Square colours: the colour of a placed board square and of a colour theme.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/scene/enum_names.hpp"

namespace quorbel {

/// Declares SquareColor and nothing else.
class Config : public engine::Component {
public:
    /// Colours are only compared for equality; NotSet is a free square, or "no colour found".
    enum class SquareColor : std::int32_t {
        NotSet = 0,
        Red = 1,
        Blue = 2,
        Orange = 3,
        Mint = 4,
        Yellow = 5,
        Green = 6,
        Pink = 7,
        Purple = 8,
    };
};

std::string_view toString(Config::SquareColor color);

} // namespace quorbel

template <> struct engine::EnumNames<quorbel::Config::SquareColor> {
    using C = quorbel::Config::SquareColor;
    static constexpr std::pair<C, std::string_view> values[] = {
        {C::NotSet, "NotSet"}, {C::Red, "Red"},   {C::Blue, "Blue"},
        {C::Orange, "Orange"}, {C::Mint, "Mint"}, {C::Yellow, "Yellow"},
        {C::Green, "Green"},   {C::Pink, "Pink"}, {C::Purple, "Purple"},
    };
};
