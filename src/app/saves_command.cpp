#include "app/saves_command.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/number_chars.hpp"
#include "engine/core/terminal_text.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/prefs_journal.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/nrbf.hpp"
#include "game/stats/StatisticsSaves.hpp"

namespace quorbel::app {

namespace {

std::string floatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buffer[32];
    const auto [end, ec] = engine::toChars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : "?";
}

int printBestScore(const std::filesystem::path& dataDir, std::ostream& out) {
    const auto file = BinaryDataStream::pathIn(dataDir, std::string(quorbel::keys::kBestScoreFile));
    std::string bytes;
    const engine::ReadResult read = engine::readWholeFile(file, bytes, 64 * 1024);
    out << "Best score: ";
    if (read.status == engine::ReadStatus::Missing) {
        out << "none saved yet\n";
        return 0;
    }
    if (!read.ok()) {
        out << "unreadable (" << engine::escaped(read.error) << ")\n";
        return 1;
    }
    const auto decoded = scoring::nrbf::decodeBestScore(std::string_view(bytes));
    switch (decoded.kind) {
    case scoring::nrbf::DecodeKind::Score:
        out << decoded.score << '\n';
        return 0;
    case scoring::nrbf::DecodeKind::NullRoot:
        out << "none (the file holds no record)\n";
        return 0;
    case scoring::nrbf::DecodeKind::OtherRootType:
        out << "unreadable (the file holds a " << engine::escaped(decoded.className) << ")\n";
        return 1;
    case scoring::nrbf::DecodeKind::Error:
        break;
    }
    out << "unreadable (" << engine::escaped(decoded.message) << ")\n";
    return 1;
}

int printPreferences(const std::filesystem::path& dataDir, std::ostream& out) {
    const auto file = dataDir / "preferences.json";
    std::string bytes;
    const engine::ReadResult read =
        engine::readWholeFile(file, bytes, engine::Preferences::maxFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        out << "Preferences: none saved yet\n";
        return 0;
    }
    if (!read.ok()) {
        out << "Preferences: unreadable (" << engine::escaped(read.error) << ")\n";
        return 1;
    }
    // The saves since the file was last written whole; the game reads it the same way.
    std::string journal;
    const engine::ReadResult journalRead = engine::readWholeFile(
        engine::prefs_journal::pathFor(file), journal, engine::Preferences::maxFileBytes);
    if (!journalRead.ok() && journalRead.status != engine::ReadStatus::Missing) {
        out << "Preferences: unreadable (" << engine::escaped(journalRead.error) << ")\n";
        return 1;
    }
    const auto parsed = engine::Preferences::parse(bytes, journal);
    if (parsed.damage) {
        out << "Preferences: unreadable (" << engine::escaped(*parsed.damage) << ")\n";
        return 1;
    }
    if (parsed.journalDamage)
        out << "Preferences: the journal is damaged and left out ("
            << engine::escaped(*parsed.journalDamage) << ")\n";
    out << "Preferences: " << parsed.entries.size() << '\n';
    std::size_t width = 0;
    for (const auto& [key, value] : parsed.entries)
        width = std::max(width, engine::escaped(key).size());
    for (const auto& [key, value] : parsed.entries) {
        const std::string shownKey = engine::escaped(key);
        out << "  " << shownKey << std::string(width - shownKey.size() + 2, ' ');
        switch (engine::Preferences::typeOf(value)) {
        case engine::Preferences::Type::Int:
            out << "int     " << std::get<std::int32_t>(value);
            break;
        case engine::Preferences::Type::Float:
            out << "float   " << floatText(std::get<float>(value));
            break;
        case engine::Preferences::Type::String:
            out << "string  " << engine::quotedText(std::get<std::string>(value));
            break;
        }
        out << '\n';
    }
    return 0;
}

int printStatistics(const std::filesystem::path& dataDir, std::ostream& out) {
    std::string bytes;
    const engine::ReadResult read = engine::readWholeFile(
        dataDir / std::string(StatisticsSaves::fileName), bytes, Statistics::maxFileBytes);
    out << "Statistics:";
    if (read.status == engine::ReadStatus::Missing) {
        out << " none saved yet\n";
        return 0;
    }
    if (!read.ok()) {
        out << " unreadable (" << engine::escaped(read.error) << ")\n";
        return 1;
    }
    const DecodedStatistics decoded = decodeStatistics(bytes);
    if (!decoded.stats) {
        out << " unreadable (" << engine::escaped(decoded.damage) << ")\n";
        return 1;
    }
    out << '\n';
    for (const auto& [name, field] : Statistics::fields)
        out << "  " << name << std::string(17 - name.size(), ' ') << (*decoded.stats).*field
            << '\n';
    return 0;
}

} // namespace

int printSaves(const std::filesystem::path& dataDir, std::ostream& out) {
    out << "Saved data in " << engine::escaped(dataDir.string()) << '\n';
    const int best = printBestScore(dataDir, out);
    const int prefs = printPreferences(dataDir, out);
    const int stats = printStatistics(dataDir, out);
    return std::max({best, prefs, stats});
}

} // namespace quorbel::app
