// The reminders file on arbitrary bytes. Its reader gives channels and reminders or a
// reason, never throws; what it accepts keeps the file's rules (channel ids unique and not
// empty, importance on the scale, reminder ids unique, from 1 and below the next id, every
// reminder on a channel of the file), and written out it reads back the same and writes
// the same text again. `quorbel reminders` prints any file, and nothing of it reaches the
// terminal as a control character.
#include "fuzz_support.hpp"

#include "app/reminders_command.hpp"
#include "engine/services/notifications.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

using engine::Notifications;

namespace {

Notifications::ParseResult parse(std::string_view bytes, std::string_view step) {
    return fuzz::noThrow(step, [&] { return Notifications::parse(bytes); });
}

std::string serialize(const Notifications::ParseResult& state) {
    return fuzz::noThrow("serialize", [&] {
        return Notifications::serialize(state.channels, state.reminders, state.nextId);
    });
}

void checkRules(const Notifications::ParseResult& state) {
    std::set<std::string, std::less<>> channels;
    for (const engine::NotificationChannel& c : state.channels) {
        const int importance = static_cast<int>(c.importance);
        if (c.id.empty() || !channels.insert(c.id).second || importance < 0 ||
            importance > static_cast<int>(engine::NotificationImportance::High))
            fuzz::finding("a channel with an empty or second id, or importance off the scale");
    }
    std::set<engine::ReminderId> ids;
    for (const engine::ScheduledReminder& r : state.reminders) {
        if (r.id < 1 || r.id >= state.nextId || !ids.insert(r.id).second)
            fuzz::finding("reminder id " + std::to_string(r.id) + " below 1, not below nextId " +
                          std::to_string(state.nextId) + ", or twice");
        if (!channels.contains(r.reminder.channelId))
            fuzz::finding("a reminder on a channel the file does not hold");
    }
}

/// The command prints at a few moments: before, among and after any fire times.
void print(std::string_view bytes) {
    static const fuzz::ScratchFolder data;
    fuzz::writeFile(data.path() / Notifications::fileName, bytes);
    using std::chrono::milliseconds;
    for (const std::int64_t now : {INT64_C(0), INT64_C(1798000000000), INT64_C(-1)}) {
        std::ostringstream out;
        fuzz::noThrow("printReminders", [&] {
            return quorbel::app::printReminders(data.path(), out,
                                                engine::WallTime(milliseconds(now)));
        });
        fuzz::checkPrintable(out.str(), "quorbel reminders");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    print(bytes);
    const Notifications::ParseResult first = parse(bytes, "parse");
    if (first.damage) {
        if (!first.channels.empty() || !first.reminders.empty())
            fuzz::finding("a damaged file gave channels or reminders");
        if (first.damage->empty()) fuzz::finding("damaged without a reason");
        return 0;
    }
    checkRules(first);

    const std::string written = serialize(first);
    const Notifications::ParseResult second = parse(written, "parse of the written file");
    if (second.damage)
        fuzz::finding("the written file does not read back (" + *second.damage + "):\n" + written);
    if (second.channels != first.channels || second.reminders != first.reminders ||
        second.nextId != first.nextId)
        fuzz::finding("the state changes when written and read back:\n" + written);
    if (serialize(second) != written)
        fuzz::finding("writing the state read back gives other text:\n" + written);
    return 0;
}
