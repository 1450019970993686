#include "engine/number_chars.hpp"

#include <cerrno>
#include <cmath>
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

std::errc parseFloat(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::errc parseFloat(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

} // namespace engine::detail
