#pragma once
// The JSON files the engine keeps in the data folder (preferences, reminders) share one
// outer form: {"format": NAME, "version": N, ...}.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine {

/// Parses `bytes` into `out` and checks the format name and version. Returns why the
/// content is damaged, or nothing when `out` holds a document of that format.
[[nodiscard]] std::optional<std::string>
parseDataFile(std::string_view bytes, std::string_view format, int version, nlohmann::json& out);

/// Writes a data file atomically, refusing content over `maxBytes` (a file that large
/// would be found damaged on the next start). A missing folder (the data folder removed
/// while the game runs) is made again first. Returns the error, or nothing.
[[nodiscard]] std::optional<std::string>
writeDataFile(const std::filesystem::path& file, std::string_view bytes, std::size_t maxBytes);

/// Tells the error log once that saving a file fails, however many tries follow, and the
/// debug log once that it works again: a full disk would otherwise log every frame.
class SaveOutage {
public:
    /// `error` is the failure of this try; `what` names what is kept meanwhile.
    void failed(Log& log, std::string_view owner, const std::string& error, std::string_view what);
    void saved(Log& log, std::string_view owner, const std::filesystem::path& file);
    [[nodiscard]] bool ongoing() const { return ongoing_; }

private:
    bool ongoing_ = false;
};

/// A path in double quotes, for log lines.
[[nodiscard]] std::string quotedPath(const std::filesystem::path& path);

} // namespace engine
