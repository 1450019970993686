#pragma once
// The preferences journal: the changes saved since the preferences file was last written
// whole, so that a save costs what changed rather than what the file holds.
//
// It sits beside the file ("preferences.journal" beside "preferences.json") and is text:
// a first line naming the file content it continues, then one line per save, each the
// changes of that save as compact JSON behind the checksum of that JSON:
//
//   {"format":"quorbel-preferences-journal","version":1,"base":"8c3f...","baseBytes":2750112}
//   5d1e0c7a9b22f310 {"set":{"ObjectCount3":{"int":4}},"delete":[]}
//
// The first line is written with the first save into the journal, atomically; later saves
// are appended and synced. A line cut off by a kill, or whose checksum does not match, ends
// what is read. A journal whose first line names other content (the file was written whole
// since, and the process ended before the journal went) is left out.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/prefs.hpp"

namespace engine::prefs_journal {

using Keys = std::set<std::string, std::less<>>;

/// The journal of the preferences file `file`: the same name with ".journal" for extension.
[[nodiscard]] std::filesystem::path pathFor(const std::filesystem::path& file);

/// The first line of a journal that continues the file content `base`.
[[nodiscard]] std::string header(std::string_view base);

/// One save's line: the value `values` holds now for each of `keys`, or its deletion when it
/// holds none.
[[nodiscard]] std::string record(const Preferences::Entries& values, const Keys& keys);

struct Replay {
    /// The journal continues `base`: its changes were applied.
    bool continues = false;
    /// The bytes read as whole lines; the rest (if any) was cut off or does not check.
    std::size_t wholeBytes = 0;
    /// Why the journal is damaged (a first line that is not one, a line that checks but holds
    /// no changes, the result past the store's limits); nothing was applied then.
    std::optional<std::string> damage;
};

/// Applies the saves of `journal` to `entries`, read from `base`, when the journal continues
/// that content; `entries` is left as it was otherwise.
[[nodiscard]] Replay replay(std::string_view journal, std::string_view base,
                            Preferences::Entries& entries);

} // namespace engine::prefs_journal
