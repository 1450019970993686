#include "game/stats/Statistics.hpp"

#include <algorithm>

#include "engine/storage/data_file_parse.hpp"

namespace quorbel {

Statistics Statistics::atLeast(const Statistics& other) const {
    Statistics out = *this;
    for (const auto& [name, field] : fields)
        out.*field = std::max(out.*field, other.*field);
    return out;
}

std::string encodeStatistics(const Statistics& stats) {
    nlohmann::ordered_json doc;
    doc["format"] = Statistics::formatName;
    doc["version"] = Statistics::formatVersion;
    for (const auto& [name, field] : Statistics::fields)
        doc[std::string(name)] = stats.*field;
    return doc.dump(2) + "\n";
}

DecodedStatistics decodeStatistics(std::string_view text) {
    nlohmann::json doc;
    if (auto damage =
            engine::parseDataFile(text, Statistics::formatName, Statistics::formatVersion, doc))
        return {std::nullopt, *damage};
    if (doc.size() != Statistics::fields.size() + 2)
        return {std::nullopt, "not exactly the members of a statistics file"};
    Statistics stats;
    for (const auto& [name, field] : Statistics::fields) {
        const auto value = doc.find(std::string(name));
        if (value == doc.end() || !value->is_number_integer() ||
            (value->is_number_integer() && !value->is_number_unsigned() &&
             value->get<std::int64_t>() < 0) ||
            (value->is_number_unsigned() &&
             value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
            return {std::nullopt,
                    "\"" + std::string(name) + "\" is not a whole number of 0 or more"};
        stats.*field = value->get<std::int64_t>();
    }
    return {stats, {}};
}

} // namespace quorbel
