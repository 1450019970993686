#pragma once
// Local notifications: channels and one-shot reminders that survive the game.
//
// Game code reaches the layer as engine.system<Notifications>(). It registers a channel and
// schedules reminders on it for a wall-clock time; each schedule returns the reminder's id.
// Reminders are kept in DATA/notifications.json (written atomically) until they fire or are
// cancelled, so a reminder scheduled in one run fires in a later one.
//
// Every frame, in the services step, the layer fires the reminders that are due: each is handed to
// the presenter once and forgotten. A reminder that came due while the game was not running is
// handed on at the first check after start, late rather than never. A channel of importance None
// shows nothing, but its due reminders are still used up.
//
// The game schedules its reminders again at every start of a scene; giving them a group
// and calling cancelGroup(group) first replaces the earlier ones instead of piling them up.
//
// The file:
//
//   {
//     "format": "quorbel-notifications",
//     "version": 1,
//     "nextId": 3,
//     "channels": [{"id": "channel_id", "name": "...", "description": "...", "importance": 3}],
//     "reminders": [{"id": 2, "title": "...", "text": "...", "channel": "channel_id",
//                    "group": "menu", "fireAtMs": 1798000000000}]
//   }
//
// fireAtMs is the fire time in milliseconds since 1970-01-01 UTC, from then to the end of
// the year 9999 (the years a date is written with four digits). A damaged file is set
// aside (see setAsideDamagedFile) with an error-log line, and the layer starts empty.
// Temporary files that killed processes left beside it are removed when it is read.
//
// Time comes from an injectable clock, the device's clock by default, so tests decide what
// "now" is.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/storage/data_file.hpp"

namespace engine {

/// A point in wall-clock time, to the millisecond.
using WallTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The scale of the common mobile notification services.
enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;        ///< shown to the player in the system settings
    std::string description; ///< likewise
    NotificationImportance importance = NotificationImportance::Default;
    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

/// What the game asks for.
struct Reminder {
    std::string title;
    std::string text;
    WallTime fireTime{};
    std::string channelId;
    /// Empty for none; see Notifications::cancelGroup.
    std::string group;
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

using ReminderId = std::int64_t;
/// schedule's answer when it refused the reminder.
inline constexpr ReminderId noReminder = 0;

/// The fire times a reminder may have: 1970-01-01 00:00 UTC to the end of 9999-12-31.
inline constexpr WallTime earliestFireTime{};
inline constexpr WallTime latestFireTime{std::chrono::milliseconds(253402300799999)};

struct ScheduledReminder {
    ReminderId id = noReminder;
    Reminder reminder;
    friend bool operator==(const ScheduledReminder&, const ScheduledReminder&) = default;
};

class BannerPresenter;

/// Shows a reminder that fired.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    virtual void present(const ScheduledReminder& reminder, const NotificationChannel& channel) = 0;
    /// Called every frame with the engine's real time.
    virtual void update(double /*realNow*/) {}
    /// The player opened the game's settings: a platform whose notifications need the
    /// player's leave asks for it here (once). Nothing by default.
    virtual void askPermission() {}
    /// The in-game banners this presenter shows reminders in, when it does; the window draws
    /// them.
    virtual BannerPresenter* banners() { return nullptr; }
};

struct Banner {
    std::string title;
    std::string text;
};

/// Reminders as banners inside the game window: the window draws currentBanner() and calls
/// dismissBanner() when the player taps it away. Each banner otherwise goes after
/// bannerSeconds of real time; the next one in line follows.
class BannerPresenter final : public NotificationPresenter {
public:
    static constexpr double bannerSeconds = 5.0;

    void present(const ScheduledReminder& reminder, const NotificationChannel& channel) override;
    void update(double realNow) override;

    /// The banner to draw now, or nullptr.
    [[nodiscard]] const Banner* currentBanner() const {
        return queue_.empty() ? nullptr : &queue_.front();
    }
    void dismissBanner();
    BannerPresenter* banners() override { return this; }

private:
    std::deque<Banner> queue_;
    std::optional<double> frontSince_; // real time the front banner came up
};

class Notifications final : public EngineSystem {
public:
    using Clock = std::function<WallTime()>;

    static constexpr std::string_view fileName = "notifications.json";
    /// A larger file is treated as damaged, and a larger state is not written.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

    /// What the content of a notifications file holds, or why it is damaged; reads no file.
    struct ParseResult {
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledReminder> reminders;
        ReminderId nextId = 1; ///< above every id in use or used before
        std::optional<std::string> damage;
    };
    [[nodiscard]] static ParseResult parse(std::string_view bytes);
    /// The file content for this state, which parse reads back as it is.
    [[nodiscard]] static std::string serialize(const std::vector<NotificationChannel>& channels,
                                               const std::vector<ScheduledReminder>& reminders,
                                               ReminderId nextId);

    /// Reads the file from the engine's data folder; starts with the headless presenter and
    /// the device's clock.
    explicit Notifications(Engine& engine);
    /// Writes what changed.
    ~Notifications() override;

    // --- Clock -----------------------------------------------------------------------
    /// The device's clock.
    [[nodiscard]] static WallTime deviceClock();
    void setClock(Clock clock) { clock_ = std::move(clock); }
    [[nodiscard]] WallTime now() const { return clock_(); }

    // --- Channels --------------------------------------------------------------------
    /// Adds the channel, or updates the one with its id.
    void registerChannel(const NotificationChannel& channel);
    [[nodiscard]] const NotificationChannel* channel(std::string_view id) const;
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }

    // --- Reminders -------------------------------------------------------------------
    /// Schedules a one-shot reminder and returns its id, never used before. A reminder on a
    /// channel that is not registered is refused with an error-log line (noReminder), and so
    /// is one with a fire time outside earliestFireTime to latestFireTime, and every reminder
    /// once the ids are used up (the next id is the largest there is).
    ReminderId schedule(Reminder reminder);
    /// Told of every reminder scheduled (traces use it).
    std::function<void(const ScheduledReminder&)> onSchedule;
    /// False when there was no such reminder (fired, cancelled or never scheduled).
    bool cancel(ReminderId id);
    void cancelAll();
    /// Cancels the reminders of `group` that are not due yet; returns how many. A reminder
    /// already due is still delivered. An empty group cancels nothing.
    std::size_t cancelGroup(std::string_view group);
    /// The reminders not due yet, by fire time (ties by id).
    [[nodiscard]] std::vector<ScheduledReminder> pending() const;
    /// The most reminders handed to the presenter in one go.
    static constexpr std::size_t maxShownAtOnce = 3;
    /// Uses up every due reminder and returns how many. The presenter gets the latest
    /// maxShownAtOnce of them by fire time (oldest first), a title and text only once, and
    /// none of a channel of importance None. The frame hook calls it every frame.
    std::size_t fireDue();

    // --- Presenter -------------------------------------------------------------------
    template <class T> T& setPresenter(std::unique_ptr<T> presenter) {
        static_assert(std::is_base_of_v<NotificationPresenter, T>);
        T& ref = *presenter;
        presenter_ = std::move(presenter);
        return ref;
    }
    [[nodiscard]] NotificationPresenter& presenter() { return *presenter_; }
    // --- The file --------------------------------------------------------------------
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    /// Writes now if anything changed; the frame hook calls it. False on failure (logged
    /// once per run of failures; the state stays in memory and the hook retries a second
    /// later).
    bool flush();
    [[nodiscard]] bool dirty() const { return dirty_; }
    /// The file content the layer would write now.
    [[nodiscard]] std::string serialize() const;

    /// True while the file is there but cannot be read: it is never written over then;
    /// reading it is tried again before each write, and once it reads, its reminders and
    /// channels are kept and those of this session added.
    [[nodiscard]] bool unreadable() const { return unreadable_.blocked(); }

private:
    void load();
    /// Reads the file into the layer; false when it is there but unreadable.
    bool read();
    void adopt(ParseResult fromFile);

    Log& log_;
    SaveGate& saveGate_;
    std::filesystem::path file_;
    Clock clock_;
    std::unique_ptr<NotificationPresenter> presenter_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledReminder> reminders_; // in scheduling order
    ReminderId nextId_ = 1;
    bool dirty_ = false;
    SaveOutage outage_;
    UnreadableFile unreadable_;
    double realNow_ = 0;
    std::optional<double> failedAt_; // real time of the last failed write in the frame hook
};

} // namespace engine
