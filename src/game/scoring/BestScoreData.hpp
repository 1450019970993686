#pragma once
// The best score of the puzzle, kept in a file of its own.
#include <cstdint>

namespace quorbel {

struct BestScoreData {
    std::int32_t score = 0;
};

} // namespace quorbel
