#pragma once
// What a player has done over all their games, counted from the events the board raises:
// kept in statistics.json in the data folder (format "quorbel-statistics"), a JSON object
// of whole numbers, none below 0:
//
//   { "format": "quorbel-statistics", "version": 1, "gamesPlayed": 3, "totalScore": 812,
//     "bestScore": 400, "moves": 95, "rows": 12, "columns": 9, "blocks": 4,
//     "bestClear": 3, "longestClearRun": 4, "secondsPlayed": 611 }
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

struct Statistics {
    static constexpr std::string_view formatName = "quorbel-statistics";
    static constexpr int formatVersion = 1;
    static constexpr std::size_t maxFileBytes = 16 * 1024;

    std::int64_t gamesPlayed = 0; ///< puzzle runs that reached their game over
    std::int64_t totalScore = 0;  ///< the scores of those runs, added up
    std::int64_t bestScore = 0;   ///< the best of them
    std::int64_t moves = 0;       ///< pieces placed, in the puzzle and the levels
    std::int64_t rows = 0;        ///< lines cleared, each kind apart
    std::int64_t columns = 0;
    std::int64_t blocks = 0;
    std::int64_t bestClear = 0;       ///< the most lines one move cleared
    std::int64_t longestClearRun = 0; ///< the most moves in a row that each cleared a line
    std::int64_t secondsPlayed = 0;   ///< game time in the puzzle and the levels

    /// The fields with their names in the file, in its order.
    using Field = std::int64_t Statistics::*;
    static constexpr std::array<std::pair<std::string_view, Field>, 10> fields = {{
        {"gamesPlayed", &Statistics::gamesPlayed},
        {"totalScore", &Statistics::totalScore},
        {"bestScore", &Statistics::bestScore},
        {"moves", &Statistics::moves},
        {"rows", &Statistics::rows},
        {"columns", &Statistics::columns},
        {"blocks", &Statistics::blocks},
        {"bestClear", &Statistics::bestClear},
        {"longestClearRun", &Statistics::longestClearRun},
        {"secondsPlayed", &Statistics::secondsPlayed},
    }};

    /// Each field the larger of the two: every one only grows, so what another copy
    /// counted is never taken away.
    [[nodiscard]] Statistics atLeast(const Statistics& other) const;
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

[[nodiscard]] std::string encodeStatistics(const Statistics& stats);
struct DecodedStatistics {
    std::optional<Statistics> stats;
    std::string damage; ///< why the text is not a statistics file, when `stats` is empty
};
[[nodiscard]] DecodedStatistics decodeStatistics(std::string_view text);

} // namespace quorbel
