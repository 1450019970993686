#pragma once
// engine::fromChars and engine::toChars: std::from_chars and std::to_chars for every
// arithmetic type, floating point included, where the library has neither for floating
// point (older libc++, the web toolchain's). There fromChars reads exactly what
// std::from_chars does in its general format (no leading blanks or '+', no hexadecimal,
// "inf", "infinity" and "nan" in any case) and rounds correctly through the C library, whose
// locale is always "C" there; toChars writes the shortest text that reads back to the same
// value, in std::to_chars's form (fixed or scientific, whichever is shorter).
#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
/// Where a number in std::from_chars's general floating-point format that starts at
/// `first` ends; `first` itself when there is none.
const char* floatTextEnd(const char* first, const char* last);
/// Reads [first, last), already known to be a whole number in that format.
std::errc parseFloat(const char* first, const char* last, float& value);
std::errc parseFloat(const char* first, const char* last, double& value);
/// The shortest round-trip text of a finite or infinite or NaN value, as std::to_chars
/// writes it with no format given.
std::to_chars_result printFloat(char* first, char* last, float value);
std::to_chars_result printFloat(char* first, char* last, double value);
} // namespace detail

template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        return std::from_chars(first, last, value);
#else
        const char* end = detail::floatTextEnd(first, last);
        if (end == first) return {first, std::errc::invalid_argument};
        const std::errc ec = detail::parseFloat(first, end, value);
        return {end, ec};
#endif
    } else {
        return std::from_chars(first, last, value);
    }
}

template <class T> std::to_chars_result toChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        return std::to_chars(first, last, value);
#else
        return detail::printFloat(first, last, value);
#endif
    } else {
        return std::to_chars(first, last, value);
    }
}

} // namespace engine
