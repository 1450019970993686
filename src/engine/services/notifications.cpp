#include "engine/services/notifications.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"
#include "engine/storage/data_file_parse.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view formatName = "quorbel-notifications";
constexpr int formatVersion = 1;
/// After a failed write, the next try waits this long (real seconds): a full disk is not
/// hammered every frame.
constexpr double retryAfterFailureSeconds = 1.0;

/// A text as a JSON string for log lines: controls and broken UTF-8 stay visible.
std::string shown(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', true, Json::error_handler_t::replace);
}

bool byFireTime(const ScheduledReminder& a, const ScheduledReminder& b) {
    if (a.reminder.fireTime != b.reminder.fireTime)
        return a.reminder.fireTime < b.reminder.fireTime;
    return a.id < b.id;
}

std::optional<std::string> stringField(const Json& object, const char* field, std::string& out) {
    const auto it = object.find(field);
    if (it == object.end() || !it->is_string())
        return std::string("\"") + field + "\" is not a text";
    out = it->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> integerField(const Json& object, const char* field, std::int64_t& out) {
    const auto it = object.find(field);
    // Unsigned values past the int64 range are refused rather than wrapped.
    if (it == object.end() || !it->is_number_integer() ||
        (it->is_number_unsigned() &&
         it->get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return std::string("\"") + field + "\" is not an integer";
    }
    out = it->get<std::int64_t>();
    return std::nullopt;
}

struct FileState {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledReminder> reminders;
    ReminderId nextId = 1;
};

/// Reads the file's text into `out`; returns what is damaged, if anything.
std::optional<std::string> parseFile(const std::string& bytes, FileState& out) {
    Json doc;
    if (auto damage = parseDataFile(bytes, formatName, formatVersion, doc)) return damage;
    FileState state;
    if (auto e = integerField(doc, "nextId", state.nextId)) return e;
    if (state.nextId < 1) return "\"nextId\" is below 1";

    const auto channels = doc.find("channels");
    if (channels == doc.end() || !channels->is_array()) return "\"channels\" is not a list";
    std::set<std::string, std::less<>> channelIds;
    for (std::size_t i = 0; i < channels->size(); ++i) {
        const Json& c = (*channels)[i];
        const std::string where = "channel " + std::to_string(i) + ": ";
        if (!c.is_object()) return where + "not an object";
        NotificationChannel channel;
        std::int64_t importance = 0;
        if (auto e = stringField(c, "id", channel.id)) return where + *e;
        if (auto e = stringField(c, "name", channel.name)) return where + *e;
        if (auto e = stringField(c, "description", channel.description)) return where + *e;
        if (auto e = integerField(c, "importance", importance)) return where + *e;
        if (channel.id.empty()) return where + "\"id\" is empty";
        if (importance < 0 || importance > static_cast<int>(NotificationImportance::High))
            return where + "\"importance\" is out of range";
        if (!channelIds.insert(channel.id).second)
            return where + "a second channel " + shown(channel.id);
        channel.importance = static_cast<NotificationImportance>(importance);
        state.channels.push_back(std::move(channel));
    }

    const auto reminders = doc.find("reminders");
    if (reminders == doc.end() || !reminders->is_array()) return "\"reminders\" is not a list";
    std::set<ReminderId> ids;
    for (std::size_t i = 0; i < reminders->size(); ++i) {
        const Json& r = (*reminders)[i];
        const std::string where = "reminder " + std::to_string(i) + ": ";
        if (!r.is_object()) return where + "not an object";
        ScheduledReminder s;
        std::int64_t fireAt = 0;
        if (auto e = integerField(r, "id", s.id)) return where + *e;
        if (auto e = stringField(r, "title", s.reminder.title)) return where + *e;
        if (auto e = stringField(r, "text", s.reminder.text)) return where + *e;
        if (auto e = stringField(r, "channel", s.reminder.channelId)) return where + *e;
        if (auto e = stringField(r, "group", s.reminder.group)) return where + *e;
        if (auto e = integerField(r, "fireAtMs", fireAt)) return where + *e;
        if (s.id < 1) return where + "\"id\" is below 1";
        // The largest id is never handed out, so that a next id always exists.
        if (s.id == std::numeric_limits<ReminderId>::max()) return where + "\"id\" is too large";
        if (!ids.insert(s.id).second) return where + "a second reminder " + std::to_string(s.id);
        if (!channelIds.contains(s.reminder.channelId))
            return where + "no channel " + shown(s.reminder.channelId);
        s.reminder.fireTime = WallTime(std::chrono::milliseconds(fireAt));
        if (s.reminder.fireTime < earliestFireTime || s.reminder.fireTime > latestFireTime)
            return where + "\"fireAtMs\" is outside the years 1970 to 9999";
        state.nextId = std::max(state.nextId, s.id + 1); // ids are never handed out twice
        state.reminders.push_back(std::move(s));
    }
    out = std::move(state);
    return std::nullopt;
}

} // namespace

// --- Presenters ---------------------------------------------------------------------------

void BannerPresenter::present(const ScheduledReminder& reminder,
                              const NotificationChannel& /*channel*/) {
    queue_.push_back({reminder.reminder.title, reminder.reminder.text});
}

void BannerPresenter::update(double realNow) {
    if (queue_.empty()) return;
    if (!frontSince_) {
        frontSince_ = realNow;
    } else if (realNow - *frontSince_ >= bannerSeconds) {
        queue_.pop_front();
        frontSince_.reset();
        if (!queue_.empty()) frontSince_ = realNow;
    }
}

void BannerPresenter::dismissBanner() {
    if (queue_.empty()) return;
    queue_.pop_front();
    frontSince_.reset();
}

// --- The layer ----------------------------------------------------------------------------

Notifications::Notifications(Engine& engine)
    : log_(engine.log()), saveGate_(engine.saveGate()), file_(engine.dataDir() / fileName),
      clock_(deviceClock), presenter_(engine.platform().makeNotificationPresenter()) {
    load();
    engine.addFrameHook(frame_slot::reminders, "reminders", [this, &engine] {
        const double realNow = engine.time().realtime;
        realNow_ = realNow;
        fireDue();
        presenter_->update(realNow);
        if (!dirty_ || (failedAt_ && realNow - *failedAt_ < retryAfterFailureSeconds)) return;
        if (flush()) {
            failedAt_.reset();
        } else {
            failedAt_ = realNow;
        }
    });
}

Notifications::~Notifications() {
    static_cast<void>(flush());
}

WallTime Notifications::deviceClock() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void Notifications::load() {
    static_cast<void>(removeStaleTemporaryFiles(file_));
    static_cast<void>(read());
}

bool Notifications::read() {
    std::string bytes;
    const ReadResult result = readWholeFile(file_, bytes, maxFileBytes);
    std::optional<std::string> damage;
    FileState state;
    switch (result.status) {
    case ReadStatus::Missing:
        break;
    case ReadStatus::Failed:
        // Maybe readable later: left in place and never written over meanwhile.
        unreadable_.failed(log_, "notifications", result.error, "reminders", realNow_);
        return false;
    case ReadStatus::TooLarge:
        damage = "larger than the limit of " + std::to_string(maxFileBytes) + " bytes";
        break;
    case ReadStatus::Ok:
        damage = parseFile(bytes, state);
        if (!damage)
            adopt({std::move(state.channels), std::move(state.reminders), state.nextId, {}});
        break;
    }
    unreadable_.recovered(log_, "notifications", file_);
    if (!damage) return true;
    const std::filesystem::path kept = setAsideDamagedFile(file_);
    const std::string where =
        kept.empty() ? "it could not be kept aside and will be replaced at the next change"
                     : "kept aside as " + quotedPath(kept);
    log_.error("notifications: file " + quotedPath(file_) + " is damaged (" + *damage + "); " +
               where + "; starting with no reminders");
    return true;
}

void Notifications::adopt(ParseResult fromFile) {
    // Read again after a failure: the file's channels and reminders come first, and what
    // was registered or scheduled meanwhile is added to them under new ids.
    std::vector<NotificationChannel> sessionChannels = std::move(channels_);
    std::vector<ScheduledReminder> sessionReminders = std::move(reminders_);
    const bool changedMeanwhile = !sessionChannels.empty() || !sessionReminders.empty();
    channels_ = std::move(fromFile.channels);
    reminders_ = std::move(fromFile.reminders);
    nextId_ = fromFile.nextId;
    for (const NotificationChannel& c : sessionChannels)
        if (!channel(c.id)) channels_.push_back(c);
    for (ScheduledReminder& r : sessionReminders) {
        if (nextId_ == std::numeric_limits<ReminderId>::max()) break;
        r.id = nextId_++;
        reminders_.push_back(std::move(r));
    }
    if (changedMeanwhile) dirty_ = true;
}

void Notifications::registerChannel(const NotificationChannel& channel) {
    for (NotificationChannel& existing : channels_) {
        if (existing.id != channel.id) continue;
        if (existing == channel) return;
        existing = channel;
        dirty_ = true;
        return;
    }
    channels_.push_back(channel);
    dirty_ = true;
}

const NotificationChannel* Notifications::channel(std::string_view id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

ReminderId Notifications::schedule(Reminder reminder) {
    if (!channel(reminder.channelId)) {
        log_.error("notifications: no channel " + shown(reminder.channelId) + "; reminder " +
                   shown(reminder.title) + " is not scheduled");
        return noReminder;
    }
    if (reminder.fireTime < earliestFireTime || reminder.fireTime > latestFireTime) {
        log_.error("notifications: reminder " + shown(reminder.title) +
                   " fires outside the years 1970 to 9999; it is not scheduled");
        return noReminder;
    }
    if (nextId_ == std::numeric_limits<ReminderId>::max()) {
        log_.error("notifications: the reminder ids are used up; reminder " +
                   shown(reminder.title) + " is not scheduled");
        return noReminder;
    }
    const ReminderId id = nextId_++;
    reminders_.push_back({id, std::move(reminder)});
    dirty_ = true;
    if (onSchedule) onSchedule(reminders_.back());
    return id;
}

bool Notifications::cancel(ReminderId id) {
    const auto removed =
        std::erase_if(reminders_, [id](const ScheduledReminder& r) { return r.id == id; });
    if (removed > 0) dirty_ = true;
    return removed > 0;
}

void Notifications::cancelAll() {
    if (reminders_.empty()) return;
    reminders_.clear();
    dirty_ = true;
}

std::size_t Notifications::cancelGroup(std::string_view group) {
    if (group.empty()) return 0;
    const WallTime at = now();
    const auto removed = std::erase_if(reminders_, [&](const ScheduledReminder& r) {
        return r.reminder.group == group && r.reminder.fireTime > at;
    });
    if (removed > 0) dirty_ = true;
    return removed;
}

std::vector<ScheduledReminder> Notifications::pending() const {
    const WallTime at = now();
    std::vector<ScheduledReminder> result;
    for (const ScheduledReminder& r : reminders_)
        if (r.reminder.fireTime > at) result.push_back(r);
    std::sort(result.begin(), result.end(), byFireTime);
    return result;
}

std::size_t Notifications::fireDue() {
    const WallTime at = now();
    std::vector<ScheduledReminder> due;
    std::erase_if(reminders_, [&](ScheduledReminder& r) {
        if (r.reminder.fireTime > at) return false;
        due.push_back(std::move(r));
        return true;
    });
    if (due.empty()) return 0;
    dirty_ = true;
    std::sort(due.begin(), due.end(), byFireTime);
    // Only the latest few are shown: after a long time away hundreds can be overdue, and
    // each would start a notification process in the same frame. The older ones are used
    // up unseen, and the same title and text is shown once.
    std::vector<const ScheduledReminder*> shown;
    for (auto r = due.rbegin(); r != due.rend() && shown.size() < maxShownAtOnce; ++r) {
        const NotificationChannel* c = channel(r->reminder.channelId);
        if (!c || c->importance == NotificationImportance::None) continue;
        const bool repeat = std::any_of(shown.begin(), shown.end(), [&](const auto* s) {
            return s->reminder.title == r->reminder.title && s->reminder.text == r->reminder.text;
        });
        if (!repeat) shown.push_back(&*r);
    }
    if (due.size() > shown.size() && due.size() > maxShownAtOnce)
        log_.debug("notifications: " + std::to_string(due.size()) +
                   " reminders came due at once; " + std::to_string(shown.size()) + " are shown");
    for (auto r = shown.rbegin(); r != shown.rend(); ++r)
        presenter_->present(**r, *channel((*r)->reminder.channelId));
    return due.size();
}

std::string Notifications::serialize() const {
    return serialize(channels_, reminders_, nextId_);
}

std::string Notifications::serialize(const std::vector<NotificationChannel>& channelList,
                                     const std::vector<ScheduledReminder>& reminderList,
                                     ReminderId nextId) {
    OrderedJson channels = OrderedJson::array();
    for (const NotificationChannel& c : channelList) {
        OrderedJson entry = OrderedJson::object();
        entry["id"] = c.id;
        entry["name"] = c.name;
        entry["description"] = c.description;
        entry["importance"] = static_cast<int>(c.importance);
        channels.push_back(std::move(entry));
    }
    OrderedJson reminders = OrderedJson::array();
    for (const ScheduledReminder& r : reminderList) {
        OrderedJson entry = OrderedJson::object();
        entry["id"] = r.id;
        entry["title"] = r.reminder.title;
        entry["text"] = r.reminder.text;
        entry["channel"] = r.reminder.channelId;
        entry["group"] = r.reminder.group;
        entry["fireAtMs"] = r.reminder.fireTime.time_since_epoch().count();
        reminders.push_back(std::move(entry));
    }
    OrderedJson doc = OrderedJson::object();
    doc["format"] = formatName;
    doc["version"] = formatVersion;
    doc["nextId"] = nextId;
    doc["channels"] = std::move(channels);
    doc["reminders"] = std::move(reminders);
    // Texts that are not UTF-8 are written with U+FFFD rather than failing the write.
    return doc.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

bool Notifications::flush() {
    if (!dirty_) return true;
    if (!saveGate_.allows()) return false;
    if (unreadable_.blocked() && !read()) return false;
    const std::string bytes = serialize();
    const std::optional<std::string> error = writeDataFile(file_, bytes, maxFileBytes);
    if (!error) {
        dirty_ = false;
        outage_.saved(log_, "notifications", file_);
        return true;
    }
    outage_.failed(log_, "notifications", *error, "reminders are");
    return false;
}

Notifications::ParseResult Notifications::parse(std::string_view bytes) {
    FileState state;
    ParseResult result;
    result.damage = parseFile(std::string(bytes), state);
    if (!result.damage) {
        result.channels = std::move(state.channels);
        result.reminders = std::move(state.reminders);
        result.nextId = state.nextId;
    }
    return result;
}

} // namespace engine
