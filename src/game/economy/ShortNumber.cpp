#include "game/economy/ShortNumber.hpp"

#include <array>
#include <string>

namespace quorbel {

std::string shortNumber(std::int64_t value, int fullDigits) {
    const bool negative = value < 0;
    // An int64's lowest value has no positive twin; the game's numbers are 32-bit.
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    struct Unit {
        std::uint64_t size;
        char letter;
    };
    constexpr std::array<Unit, 3> units{{{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}}};
    if (static_cast<int>(digits.size()) > fullDigits)
        for (const Unit& unit : units) {
            if (magnitude < unit.size) continue;
            const std::uint64_t tenths = magnitude / (unit.size / 10);
            digits = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + unit.letter;
            break;
        }
    return negative ? "-" + digits : digits;
}

} // namespace quorbel
