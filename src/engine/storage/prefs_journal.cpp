#include "engine/storage/prefs_journal.hpp"

#include "engine/storage/cache_bytes.hpp"
#include "engine/storage/data_file_parse.hpp"
#include "engine/storage/json_text.hpp"
#include "engine/storage/prefs_values.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine::prefs_journal {

namespace {

constexpr std::string_view formatName = "quorbel-preferences-journal";
constexpr int formatVersion = 1;
constexpr std::size_t checksumDigits = 16;

using Json = nlohmann::json;

std::string baseName(std::string_view base) {
    return cache_bytes::hexName(cache_bytes::hashBytes(base));
}

/// Reads one line's changes into `entries`; false when the line does not check (cut off,
/// or a checksum that does not match). `damage` is set for a line that checks and is not
/// a save.
bool applyLine(std::string_view line, Preferences::Entries& entries,
               std::optional<std::string>& damage) {
    if (line.size() < checksumDigits + 1 || line[checksumDigits] != ' ') return false;
    const std::string_view json = line.substr(checksumDigits + 1);
    if (line.substr(0, checksumDigits) != cache_bytes::hexName(cache_bytes::hashBytes(json)))
        return false;
    Json doc;
    if (auto error = parseJson(json, doc)) {
        damage = "a save is not JSON: " + *error;
        return false;
    }
    const auto set = doc.is_object() ? doc.find("set") : doc.end();
    const auto removed = doc.is_object() ? doc.find("delete") : doc.end();
    if (set == doc.end() || !set->is_object() || removed == doc.end() || !removed->is_array()) {
        damage = "a save is not an object of \"set\" and \"delete\"";
        return false;
    }
    for (const auto& [key, entry] : set->items()) {
        Preferences::Value value;
        if (auto error = prefs_values::decodeEntry(key, entry, value)) {
            damage = std::move(error);
            return false;
        }
        entries.insert_or_assign(key, std::move(value));
    }
    for (const auto& key : *removed) {
        if (!key.is_string()) {
            damage = "a deleted key is not a string";
            return false;
        }
        entries.erase(key.get<std::string>());
    }
    return true;
}

} // namespace

std::filesystem::path pathFor(const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal.replace_extension(".journal");
    return journal;
}

std::string header(std::string_view base) {
    nlohmann::ordered_json line;
    line["format"] = std::string(formatName);
    line["version"] = formatVersion;
    line["base"] = baseName(base);
    line["baseBytes"] = base.size();
    return line.dump() + "\n";
}

std::string record(const Preferences::Entries& values, const Keys& keys) {
    std::string set, removed;
    for (const std::string& key : keys) {
        // Every key was checked to be UTF-8 when set or read, so this cannot throw.
        const std::string name = Json(key).dump();
        const auto it = values.find(key);
        if (it == values.end()) {
            removed += (removed.empty() ? "" : ",") + name;
        } else {
            set +=
                (set.empty() ? "" : ",") + name + ":{" + prefs_values::memberText(it->second) + "}";
        }
    }
    const std::string json = "{\"set\":{" + set + "},\"delete\":[" + removed + "]}";
    return cache_bytes::hexName(cache_bytes::hashBytes(json)) + " " + json + "\n";
}

Replay replay(std::string_view journal, std::string_view base, Preferences::Entries& entries) {
    Replay result;
    const std::size_t firstEnd = journal.find('\n');
    if (firstEnd == std::string_view::npos) {
        result.damage = "its first line is not whole";
        return result;
    }
    Json first;
    if (auto damage =
            parseDataFile(journal.substr(0, firstEnd), formatName, formatVersion, first)) {
        result.damage = std::move(damage);
        return result;
    }
    const auto named = first.find("base");
    const auto size = first.find("baseBytes");
    if (named == first.end() || !named->is_string() || size == first.end() ||
        !size->is_number_unsigned()) {
        result.damage = "its first line names no file content";
        return result;
    }
    if (size->get<std::size_t>() != base.size() ||
        named->get_ref<const std::string&>() != baseName(base))
        return result; // the file was written whole since

    Preferences::Entries applied = entries;
    std::size_t at = firstEnd + 1;
    for (;;) {
        const std::size_t end = journal.find('\n', at);
        if (end == std::string_view::npos) break;
        if (!applyLine(journal.substr(at, end - at), applied, result.damage)) break;
        at = end + 1;
    }
    if (!result.damage && applied.size() > Preferences::maxKeys)
        result.damage =
            "its saves make more than " + std::to_string(Preferences::maxKeys) + " keys";
    if (!result.damage && Preferences::compactSize(applied) > Preferences::maxFileBytes)
        result.damage = "its saves make a store over the limit of " +
                        std::to_string(Preferences::maxFileBytes) + " bytes";
    if (result.damage) return result;
    result.continues = true;
    result.wholeBytes = at;
    entries = std::move(applied);
    return result;
}

} // namespace engine::prefs_journal
