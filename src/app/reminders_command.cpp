#include "app/reminders_command.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/quoted.hpp"
#include "engine/atomic_file.hpp"
#include "engine/data_file.hpp"

namespace quorbel::app {

namespace {

using Json = nlohmann::json;

struct Entry {
    std::int64_t id = 0;
    std::string title, text, channel;
    engine::WallTime fireTime{};
};

/// "2025-06-01 18:00:00 UTC"
std::string utcText(engine::WallTime t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(t - day)};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

/// "in 16 h 40 min"
std::string inText(engine::WallTime fire, engine::WallTime now) {
    const auto minutes = std::chrono::floor<std::chrono::minutes>(fire - now).count();
    return "in " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

/// What is wrong with the file's text, if anything; the reminders go to `out`.
std::optional<std::string> parse(const std::string& bytes, std::vector<Entry>& out) {
    Json doc;
    if (auto damage = engine::parseDataFile(bytes, "quorbel-notifications", 1, doc)) return damage;
    const auto reminders = doc.find("reminders");
    if (reminders == doc.end() || !reminders->is_array()) return "\"reminders\" is not a list";
    for (std::size_t i = 0; i < reminders->size(); ++i) {
        const Json& r = (*reminders)[i];
        const std::string where = "reminder " + std::to_string(i) + ": ";
        if (!r.is_object()) return where + "not an object";
        Entry e;
        for (const char* field : {"title", "text", "channel"}) {
            const auto it = r.find(field);
            if (it == r.end() || !it->is_string()) return where + "\"" + field + "\" is not a text";
        }
        for (const char* field : {"id", "fireAtMs"}) {
            const auto it = r.find(field);
            if (it == r.end() || !it->is_number_integer() ||
                (it->is_number_unsigned() &&
                 it->get<std::uint64_t>() >
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                return where + "\"" + field + "\" is not an integer";
        }
        e.id = r["id"].get<std::int64_t>();
        e.title = r["title"].get<std::string>();
        e.text = r["text"].get<std::string>();
        e.channel = r["channel"].get<std::string>();
        e.fireTime = engine::WallTime(std::chrono::milliseconds(r["fireAtMs"].get<std::int64_t>()));
        out.push_back(std::move(e));
    }
    return std::nullopt;
}

} // namespace

int printReminders(const std::filesystem::path& dataDir, std::ostream& out, engine::WallTime now) {
    const auto file = dataDir / engine::Notifications::fileName;
    out << "Reminders in " << file.string() << '\n';
    std::string bytes;
    const engine::ReadResult read =
        engine::readWholeFile(file, bytes, engine::Notifications::maxFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        out << "Pending reminders: none scheduled yet\n";
        return 0;
    }
    if (!read.ok()) {
        out << "Pending reminders: unreadable (" << read.error << ")\n";
        return 1;
    }
    std::vector<Entry> entries;
    if (const auto damage = parse(bytes, entries)) {
        out << "Pending reminders: unreadable (" << *damage << ")\n";
        return 1;
    }
    std::vector<Entry> pending;
    std::size_t due = 0;
    for (Entry& e : entries) {
        if (e.fireTime > now)
            pending.push_back(std::move(e));
        else
            ++due;
    }
    std::sort(pending.begin(), pending.end(), [](const Entry& a, const Entry& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
    out << "Pending reminders: " << pending.size() << '\n';
    for (const Entry& e : pending)
        out << "  #" << e.id << "  " << utcText(e.fireTime) << "  " << inText(e.fireTime, now)
            << "  " << e.channel << "  " << quoted(e.title) << "  " << quoted(e.text) << '\n';
    if (due > 0) out << "Due, shown at the next start: " << due << '\n';
    return 0;
}

} // namespace quorbel::app
