#pragma once
// A word for a POSIX shell's command line, taken as it is whatever it holds (a clone's
// path may have spaces or quotes in it).
#include <string>
#include <string_view>

namespace testing_support {

inline std::string shellQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace testing_support
