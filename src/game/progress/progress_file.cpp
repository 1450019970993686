#include "game/progress/progress_file.hpp"

#include <array>
#include <charconv>
#include <limits>

#include "engine/storage/cache_bytes.hpp"
#include "engine/storage/data_file_parse.hpp"
#include "engine/storage/json_text.hpp"

namespace quorbel {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kChecksumPrefix = "fnv1a64:";
// The preferences member holds the "values" of a preferences file, read by its own reader.
constexpr std::string_view kPreferencesFormat = "quorbel-preferences";
constexpr int kPreferencesVersion = 1;
constexpr std::array<std::string_view, 7> kMembers = {
    "format", "version", "bestScore", "preferences", "run", "statistics", "checksum"};

std::string checksumOf(const Json& withoutChecksum) {
    const std::uint64_t hash = engine::cache_bytes::hashBytes(withoutChecksum.dump());
    char digits[16];
    for (int i = 15, shift = 0; i >= 0; --i, shift += 4)
        digits[i] = "0123456789abcdef"[(hash >> shift) & 0xfu];
    return std::string(kChecksumPrefix) + std::string(digits, sizeof digits);
}

/// A document our own writer made, parsed again: it is valid JSON by construction.
Json reparsed(const std::string& text) {
    Json out;
    (void)engine::parseJson(text, out);
    return out;
}

} // namespace

std::string encodeProgress(const Progress& progress) {
    Json doc = Json::object();
    doc["format"] = kProgressFormat;
    doc["version"] = kProgressVersion;
    doc["bestScore"] = progress.bestScore ? Json(*progress.bestScore) : Json(nullptr);
    doc["preferences"] = reparsed(engine::Preferences::serialize(progress.preferences))["values"];
    doc["run"] = progress.run ? reparsed(encodeRun(*progress.run)) : Json(nullptr);
    doc["statistics"] =
        progress.statistics ? reparsed(encodeStatistics(*progress.statistics)) : Json(nullptr);
    doc["checksum"] = checksumOf(doc);
    return doc.dump(2) + "\n";
}

DecodedProgress decodeProgress(std::string_view text) {
    const auto damaged = [](std::string why) {
        return DecodedProgress{std::nullopt, std::move(why)};
    };
    if (text.size() > kProgressMaxBytes)
        return damaged("larger than " + std::to_string(kProgressMaxBytes) + " bytes");
    Json doc;
    if (auto damage = engine::parseDataFile(text, kProgressFormat, kProgressVersion, doc))
        return damaged(*damage);
    for (const auto& [key, value] : doc.items()) {
        if (std::find(kMembers.begin(), kMembers.end(), key) == kMembers.end())
            return damaged("unknown member \"" + key + "\"");
    }
    const auto checksum = doc.find("checksum");
    if (checksum == doc.end() || !checksum->is_string()) return damaged("no \"checksum\"");
    const std::string stated = checksum->get<std::string>();
    doc.erase("checksum");
    if (stated != checksumOf(doc))
        return damaged("the checksum does not match: the file was changed or cut short");

    Progress progress;
    const auto best = doc.find("bestScore");
    if (best == doc.end()) return damaged("no \"bestScore\"");
    if (!best->is_null()) {
        if (!best->is_number_integer() || best->get<std::int64_t>() < 0 ||
            best->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            return damaged("\"bestScore\" is not a whole number from 0 to 2147483647");
        progress.bestScore = best->get<std::int32_t>();
    }
    const auto prefs = doc.find("preferences");
    if (prefs == doc.end() || !prefs->is_object())
        return damaged("\"preferences\" is not an object");
    Json prefsFile = Json::object();
    prefsFile["format"] = kPreferencesFormat;
    prefsFile["version"] = kPreferencesVersion;
    prefsFile["values"] = *prefs;
    auto parsed = engine::Preferences::parse(prefsFile.dump());
    if (parsed.damage) return damaged("\"preferences\": " + *parsed.damage);
    progress.preferences = std::move(parsed.entries);
    const auto run = doc.find("run");
    if (run == doc.end()) return damaged("no \"run\"");
    if (!run->is_null()) {
        DecodedRun decoded = decodeRun(run->dump());
        if (!decoded.run) return damaged("\"run\": " + decoded.damage);
        progress.run = std::move(decoded.run);
    }
    const auto stats = doc.find("statistics");
    if (stats == doc.end()) return damaged("no \"statistics\"");
    if (!stats->is_null()) {
        DecodedStatistics decoded = decodeStatistics(stats->dump());
        if (!decoded.stats) return damaged("\"statistics\": " + decoded.damage);
        progress.statistics = decoded.stats;
    }
    return {std::move(progress), {}};
}

} // namespace quorbel
