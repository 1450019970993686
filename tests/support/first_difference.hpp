#pragma once
// Where two texts of lines (traces) part: the first line that differs, both sides shown.
#include <sstream>
#include <string>

namespace testing_support {

/// "" when the texts are the same; otherwise the number of the first line that differs
/// and the start of that line on each side ("(end)" where a text has no more lines).
inline std::string firstDifference(const std::string& played, const std::string& replayed,
                                   std::size_t shown = 400) {
    std::istringstream a(played), b(replayed);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || lineA != lineB)
            return "line " + std::to_string(n) +
                   "\n played:   " + (moreA ? lineA.substr(0, shown) : "(end)") +
                   "\n replayed: " + (moreB ? lineB.substr(0, shown) : "(end)");
    }
}

} // namespace testing_support
