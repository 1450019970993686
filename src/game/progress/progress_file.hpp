#pragma once
// Everything a player has, in one file that can go from one device to another: the best
// score, every preference (coins, skins, decorations, level progress and finished levels,
// daily results kept there), the statistics and the run in progress. JSON, with a format
// name, a version and a checksum over the rest, so a file cut short, edited or from
// something else is refused before anything is replaced:
//
//   {
//     "format": "quorbel-progress",
//     "version": 1,
//     "bestScore": 321,                               (null: none saved)
//     "preferences": { "ScoreCa": { "int": 250 } },   (as in the preferences file)
//     "run": { "format": "quorbel-run", ... },        (null: no run to continue)
//     "statistics": { "format": "quorbel-statistics", ... },   (null: none kept)
//     "checksum": "fnv1a64:0123456789abcdef"
//   }
//
// The checksum is FNV-1a (64 bits) of the document without its "checksum" member, written
// compact with the members in key order. It finds damage, not forgery: the file holds
// nothing a player could not set by playing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/prefs.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/stats/Statistics.hpp"

namespace quorbel {

struct Progress {
    std::optional<std::int32_t> bestScore;
    engine::Preferences::Entries preferences;
    std::optional<SavedRun> run;
    std::optional<Statistics> statistics;
};

inline constexpr std::string_view kProgressFormat = "quorbel-progress";
inline constexpr int kProgressVersion = 1;
/// Room for a full preferences file and a run; a larger file is refused unread.
inline constexpr std::size_t kProgressMaxBytes = 6 * 1024 * 1024;

/// The file's text: the same bytes for the same progress, on every platform.
[[nodiscard]] std::string encodeProgress(const Progress& progress);

struct DecodedProgress {
    std::optional<Progress> progress;
    std::string damage; ///< why the text is not a progress file, when `progress` is empty
};
[[nodiscard]] DecodedProgress decodeProgress(std::string_view text);

} // namespace quorbel
