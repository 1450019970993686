#pragma once
// The preferences store: a persistent map from case-sensitive string keys to one value each,
// an int32, a float or a string.
//
// Sets only change memory and mark the store dirty; tick() saves at most once per
// minSaveInterval, so a burst of sets is one save. A save of a small store writes the whole
// file atomically (see atomic_file.hpp); once the file is journalFrom bytes or more, a save
// appends only what changed to the journal beside it (prefs_journal.hpp) and syncs it, and the
// file is written whole again when the journal would outgrow it, so a save costs what changed,
// not what the file holds. A save is done (onSaved) only once it is on disk.
// The file is JSON, versioned and human readable:
//
//   {
//     "format": "quorbel-preferences",
//     "version": 1,
//     "values": {
//       "ScoreCa": { "int": 250 },
//       "Sound": { "string": "True" },
//       "Volume": { "float": 0.5 }
//     }
//   }
//
// Values are listed in key order. A file written by hand may give a float as any number
// ("Volume": { "float": 1 }); an int must be an integer within the int32 range.
//
// Floats round-trip bit for bit: finite values are written as the shortest decimal that reads
// back to the same float; infinities as "inf" / "-inf"; the usual quiet NaN as "nan" and any
// other NaN as "nan:0x" plus its eight hex digits of bits.
//
// The owner calls flush() before the process ends or is suspended; the destructor does not
// write (it could not report a failure to anyone).
#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    /// The index of the held alternative is its Type below.
    using Value = std::variant<std::int32_t, float, std::string>;
    enum class Type { Int = 0, Float = 1, String = 2 };
    /// All entries, in key order (byte-wise comparison of the UTF-8 keys).
    using Entries = std::map<std::string, Value, std::less<>>;
    /// Called after every set or delete that changed something; `value` is null for a deletion.
    using ChangeListener = std::function<void(const std::string& key, const Value* value)>;

    /// A file larger than this is treated as damaged, and a store that would be larger than
    /// this is not written.
    static constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;
    /// A file with more keys is treated as damaged, and a set of a new key beyond it is
    /// refused with an error line.
    static constexpr std::size_t maxKeys = 65536;
    /// From this size of the file on, saves go to the journal.
    static constexpr std::size_t defaultJournalFrom = 64 * 1024;

    Preferences(std::filesystem::path file, Log& log);

    /// Replaces the contents of the store with the file's and its journal's (no change
    /// listener calls). A journal that continues other content (the file was written whole
    /// since) is removed; a damaged one is set aside like a damaged file, its saves left out.
    /// A missing file gives an empty store. A damaged file is set aside (see
    /// setAsideDamagedFile), logged once and gives an empty store. A file that is there but
    /// cannot be read (permissions, an I/O error, not a regular file) is left in place and
    /// never written over while so: the store starts empty, says it once (error line and
    /// player notice), and reads the file again before each write (at most every
    /// UnreadableFile::retrySeconds from tick); once it reads, its values win over those set
    /// meanwhile, keys only set meanwhile are kept, and saving goes on.
    /// Temporary files that killed processes left beside the file are removed first.
    void load();

    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float def = 0.0f) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view def = "") const;

    /// A set replaces any earlier value of the key, whatever its type. Keys and string values
    /// must be valid UTF-8 (the file format cannot hold anything else): a set that breaks
    /// this is logged as an error and ignored.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    /// Reports each removed key to the change listener, in key order.
    void deleteAll();

    [[nodiscard]] const Entries& entries() const { return values_; }
    [[nodiscard]] static Type typeOf(const Value& value) {
        return static_cast<Type>(value.index());
    }
    /// "int", "float" or "string", as in the file.
    [[nodiscard]] static std::string_view typeName(Type type);

    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    /// Told after every successful write of the file.
    std::function<void(const std::filesystem::path&)> onSaved;
    /// Asked before every write: false keeps the values in memory, unwritten and dirty, with
    /// no error line of the store's own (the asker says why).
    std::function<bool()> maySave;

    /// Saves the changes now if the store is dirty. Returns true if nothing needed writing or
    /// the write succeeded. On failure (the write failed, or the file is still unreadable, see
    /// load) every value stays in memory and the store stays dirty;
    /// the first failure after a success is an error line, repeats are not; the first
    /// success after a failure is a debug line.
    [[nodiscard]] bool flush();

    /// Called once per frame with the real time since start: flushes when dirty and at least
    /// minSaveInterval has passed since the last write attempt.
    void tick(double realSeconds);

    void setMinSaveInterval(double seconds) { minSaveInterval_ = seconds; }
    /// The size of the file from which saves go to the journal (tests lower it).
    void setJournalFrom(std::size_t bytes) { journalFrom_ = bytes; }
    [[nodiscard]] double minSaveInterval() const { return minSaveInterval_; }

    [[nodiscard]] bool dirty() const { return dirty_; }
    /// True while the file is there but unreadable, so not written (see load).
    [[nodiscard]] bool unreadable() const { return unreadable_.blocked(); }
    /// Write attempts so far, successful or not.
    [[nodiscard]] std::size_t writeCount() const { return writeCount_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    /// The file content the store would write now.
    [[nodiscard]] std::string serialize() const { return serialize(values_); }
    /// The file content that holds exactly `entries`, in time linear in their size:
    /// indented, or compact when the indented form would be over maxFileBytes. Keys and
    /// strings must be valid UTF-8.
    [[nodiscard]] static std::string serialize(const Entries& entries);
    /// The size of the compact form of `entries`. A file the reader accepts has one within
    /// maxFileBytes, so the store can always write back what it read.
    [[nodiscard]] static std::size_t compactSize(const Entries& entries);

    /// What the content of a preferences file holds: the entries, or why it is damaged.
    struct ParseResult {
        Entries entries;                   ///< empty when damaged
        std::optional<std::string> damage; ///< set when the content is not a preferences file
        /// set when the journal is damaged: its saves are left out of `entries`
        std::optional<std::string> journalDamage;
    };
    /// Reads file content and its journal's as load() does, without touching any file. No
    /// size limit is applied. An empty journal is none.
    [[nodiscard]] static ParseResult parse(std::string_view bytes, std::string_view journal = {});

private:
    void set(std::string_view key, Value value);
    /// Reads the file into the store; false when it is there but unreadable.
    bool read();
    /// Notes that one of the store's files cannot be read; false, as read() then returns.
    bool unreadable(const ReadResult& result);
    /// Applies the journal to `entries`, read from `base`; false when it is unreadable.
    bool readJournal(std::string_view base, Entries& entries);
    /// Writes what changed since the last save: to the journal, or the whole file.
    [[nodiscard]] std::optional<std::string> save();
    [[nodiscard]] std::optional<std::string> saveWhole();
    void adopt(Entries fromFile);
    void notify(const std::string& key, const Value* value) const;

    std::filesystem::path file_;
    std::filesystem::path journalFile_;
    Log& log_;
    Entries values_;
    ChangeListener listener_;
    bool dirty_ = false;
    /// The keys set or deleted since the last save.
    std::set<std::string, std::less<>> changed_;
    /// The journal's first line for the content the file holds, when the store knows it.
    std::optional<std::string> journalHeader_;
    std::size_t fileBytes_ = 0;
    /// The bytes of the journal that continues the file; 0 when there is none yet.
    std::size_t journalBytes_ = 0;
    /// The next save writes the whole file (its journal cannot be appended to).
    bool wholeFile_ = false;
    std::size_t journalFrom_ = defaultJournalFrom;
    SaveOutage outage_;
    UnreadableFile unreadable_;
    std::size_t writeCount_ = 0;
    double minSaveInterval_ = 0.25;
    std::optional<double> lastTick_;
    std::optional<double> lastAttempt_;
};

} // namespace engine
