#include "engine/core/number_chars.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* first, const char* last, const char* word) {
    for (; *word; ++word, ++first) {
        if (first == last) return false;
        const char c =
            (*first >= 'A' && *first <= 'Z') ? static_cast<char>(*first - 'A' + 'a') : *first;
        if (c != *word) return false;
    }
    return true;
}

template <class T> std::errc parse(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    errno = 0;
    char* end = nullptr;
    T parsed{};
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), &end);
    else
        parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
    // The C library flags a denormal result too; std::from_chars takes it as it is and calls
    // only a result of zero or infinity out of range.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
        return std::errc::result_out_of_range;
    value = parsed;
    return std::errc{};
}

} // namespace

const char* floatTextEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)" is taken whole when its parenthesis closes.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') ||
                                 (*q >= 'A' && *q <= 'Z')))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p != last && isDigit(*p))
        ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p))
            ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    // An exponent counts only when digits follow it.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q != last && isDigit(*q))
            ++q;
        if (q != exponent) p = q;
    }
    return p;
}

namespace {

/// The digits (no point, no leading zero) and decimal exponent of the shortest text of a
/// finite, non-zero |value| that reads back to it: value = 0.d1d2d3... x 10^exponent.
template <class T> void shortestDigits(T value, std::string& digits, int& exponent) {
    constexpr int maxPrecision = std::is_same_v<T, float> ? 9 : 17;
    char text[64];
    for (int precision = 0; precision < maxPrecision; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        T back{};
        if constexpr (std::is_same_v<T, float>)
            back = std::strtof(text, nullptr);
        else
            back = std::strtod(text, nullptr);
        if (back == value) break;
    }
    // text is "d.ddde[+-]XX"
    const std::string printed(text);
    const std::size_t e = printed.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(printed[i])) digits += printed[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    exponent = std::atoi(printed.c_str() + e + 1) + 1;
}

template <class T> std::to_chars_result print(char* first, char* last, T value) {
    std::string out;
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        out = std::signbit(value) ? "-0" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        shortestDigits(value < 0 ? -value : value, digits, exponent);
        const int count = static_cast<int>(digits.size());
        std::string scientific = digits.substr(0, 1);
        if (count > 1) scientific += "." + digits.substr(1);
        const int shown = exponent - 1;
        const int magnitude = shown < 0 ? -shown : shown;
        scientific += shown < 0 ? "e-" : "e+";
        if (magnitude < 10) scientific += '0';
        scientific += std::to_string(magnitude);
        std::string fixed;
        if (exponent <= 0) {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        } else if (exponent >= count) {
            // A whole number is written with its exact digits rather than the shortest
            // ones and zeros, as long as either (std::to_chars does the same).
            char exact[400];
            std::snprintf(exact, sizeof exact, "%.0f",
                          static_cast<double>(value < 0 ? -value : value));
            fixed = exact;
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent));
        }
        out = value < 0 ? "-" : "";
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<std::size_t>(last - first) < out.size())
        return {last, std::errc::value_too_large};
    for (const char c : out)
        *first++ = c;
    return {first, std::errc{}};
}

} // namespace

std::to_chars_result printFloat(char* first, char* last, float value) {
    return print(first, last, value);
}
std::to_chars_result printFloat(char* first, char* last, double value) {
    return print(first, last, value);
}

std::errc parseFloat(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::errc parseFloat(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

} // namespace engine::detail
