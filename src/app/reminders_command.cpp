#include "app/reminders_command.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/terminal_text.hpp"
#include "engine/services/notifications.hpp"
#include "engine/storage/atomic_file.hpp"

namespace quorbel::app {

namespace {

/// "2025-06-01 18:00:00 UTC"
std::string utcText(engine::WallTime t) {
    using namespace std::chrono;
    // floor rounds toward the past also before 1970, so the time of day is not negative: one
    // second before the epoch is 23:59:59 on 1969-12-31.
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
    // Seconds are dropped: 16 h 40 min 59 s is 1000 whole minutes, giving 1000 / 60 = 16 and 1000
    // % 60 = 40. Expects fire to be later than now, which the caller's split ensures.
    const auto minutes = std::chrono::floor<std::chrono::minutes>(fire - now).count();
    return "in " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

} // namespace

int printReminders(const std::filesystem::path& dataDir, std::ostream& out, engine::WallTime now) {
    const auto file = dataDir / engine::Notifications::fileName;
    out << "Reminders in " << engine::escaped(file.string()) << '\n';
    std::string bytes;
    const engine::ReadResult read =
        engine::readWholeFile(file, bytes, engine::Notifications::maxFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        out << "Pending reminders: none scheduled yet\n";
        return 0;
    }
    if (!read.ok()) {
        out << "Pending reminders: unreadable (" << engine::escaped(read.error) << ")\n";
        return 1;
    }
    engine::Notifications::ParseResult parsed = engine::Notifications::parse(bytes);
    if (parsed.damage) {
        out << "Pending reminders: unreadable (" << engine::escaped(*parsed.damage) << ")\n";
        return 1;
    }
    std::vector<engine::ScheduledReminder> pending;
    std::size_t due = 0;
    for (engine::ScheduledReminder& e : parsed.reminders) {
        if (e.reminder.fireTime > now)
            pending.push_back(std::move(e));
        else
            ++due;
    }
    std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return a.reminder.fireTime != b.reminder.fireTime
                   ? a.reminder.fireTime < b.reminder.fireTime
                   : a.id < b.id;
    });
    out << "Pending reminders: " << pending.size() << '\n';
    for (const engine::ScheduledReminder& e : pending) {
        const engine::Reminder& r = e.reminder;
        out << "  #" << e.id << "  " << utcText(r.fireTime) << "  " << inText(r.fireTime, now)
            << "  " << engine::escaped(r.channelId) << "  " << engine::quotedText(r.title) << "  "
            << engine::quotedText(r.text) << '\n';
    }
    if (due > 0) out << "Due, shown at the next start: " << due << '\n';
    return 0;
}

} // namespace quorbel::app
