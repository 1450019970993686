#include "engine/storage/prefs.hpp"

#include "engine/core/bit_cast_compat.hpp"
#include "engine/core/number_chars.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"
#include "engine/storage/data_file_parse.hpp"
#include "engine/storage/prefs_journal.hpp"
#include "engine/storage/prefs_values.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view formatName = "quorbel-preferences";
constexpr int formatVersion = 1;
/// The quiet NaN every platform we ship on produces; written as plain "nan".
constexpr std::uint32_t plainNanBits = 0x7fc00000u;

using Json = nlohmann::json;

/// A key as a JSON string for log lines; bytes that are not UTF-8 show as U+FFFD.
std::string quotedKey(std::string_view key) {
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Strict UTF-8, as the JSON writer demands: no overlong forms, no surrogates, nothing past
/// U+10FFFF.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if ((lead & 0xe0u) == 0xc0u) {
            length = 2;
            code = lead & 0x1fu;
        } else if ((lead & 0xf0u) == 0xe0u) {
            length = 3;
            code = lead & 0x0fu;
        } else if ((lead & 0xf8u) == 0xf0u) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3fu);
        }
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool sameValue(const Preferences::Value& a, const Preferences::Value& b) {
    if (a.index() != b.index()) return false;
    // Floats compare by bits: -0 differs from 0, and a NaN equals the very same NaN.
    if (const float* fa = std::get_if<float>(&a)) {
        return bitCast<std::uint32_t>(*fa) == bitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

bool fitsFloat(double d) {
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

nlohmann::ordered_json encodeFloat(float value) {
    const auto bits = bitCast<std::uint32_t>(value);
    if (std::isnan(value)) {
        if (bits == plainNanBits) return "nan";
        char hex[9] = {};
        const auto result = std::to_chars(hex, hex + 8, bits, 16);
        std::string text = "nan:0x";
        text.append(8 - static_cast<std::size_t>(result.ptr - hex), '0');
        text.append(hex, result.ptr);
        return text;
    }
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest decimal that reads back as this float, read as a double, is what the JSON
    // writer prints most readably ("0.1" rather than "0.10000000149011612"). It must still turn
    // back into exactly this float through a double, which holds for all but rare values; those
    // are written as the exact double instead.
    char text[32];
    const auto printed = toChars(text, text + sizeof text, value);
    double shortest = 0;
    const auto parsed = fromChars(text, printed.ptr, shortest);
    if (printed.ec == std::errc{} && parsed.ec == std::errc{} && fitsFloat(shortest) &&
        bitCast<std::uint32_t>(static_cast<float>(shortest)) == bits) {
        return shortest;
    }
    return static_cast<double>(value);
}

/// Reads a float written by encodeFloat or by hand. Returns false for anything else.
bool decodeFloat(const Json& json, float& out) {
    if (json.is_number()) {
        const auto d = json.get<double>();
        if (!fitsFloat(d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!json.is_string()) return false;
    const auto& text = json.get_ref<const std::string&>();
    if (text == "nan") {
        out = bitCast<float>(plainNanBits);
    } else if (text == "inf") {
        out = std::numeric_limits<float>::infinity();
    } else if (text == "-inf") {
        out = -std::numeric_limits<float>::infinity();
    } else {
        constexpr std::string_view prefix = "nan:0x";
        if (text.size() != prefix.size() + 8 || !text.starts_with(prefix)) return false;
        std::uint32_t bits = 0;
        const char* first = text.data() + prefix.size();
        const char* last = text.data() + text.size();
        const auto result = std::from_chars(first, last, bits, 16);
        if (result.ec != std::errc{} || result.ptr != last) return false;
        out = bitCast<float>(bits);
        if (!std::isnan(out)) return false;
    }
    return true;
}

} // namespace

namespace prefs_values {

std::optional<std::string> decodeEntry(const std::string& key, const Json& entry,
                                       Preferences::Value& out) {
    const std::string what = "the value of key " + quotedKey(key);
    if (!entry.is_object() || entry.size() != 1) {
        return what + " is not an object with exactly one member";
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& value = member.value();
    if (type == "int") {
        if (!value.is_number_integer()) return what + " is not an integer";
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) return what + " is out of the int32 range";
        out = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else if (type == "float") {
        float f = 0;
        if (!decodeFloat(value, f)) return what + " is not a float";
        out = f;
    } else if (type == "string") {
        if (!value.is_string()) return what + " is not a string";
        out = value.get<std::string>();
    } else {
        return what + " has the unknown type " + quotedKey(type);
    }
    return std::nullopt;
}

std::string memberText(const Preferences::Value& value) {
    nlohmann::ordered_json json;
    switch (Preferences::typeOf(value)) {
    case Preferences::Type::Int:
        json = std::get<std::int32_t>(value);
        break;
    case Preferences::Type::Float:
        json = encodeFloat(std::get<float>(value));
        break;
    case Preferences::Type::String:
        json = std::get<std::string>(value);
        break;
    }
    // Every key and string was checked to be UTF-8 when set or read, so this cannot throw.
    return Json(std::string(Preferences::typeName(Preferences::typeOf(value)))).dump() + ":" +
           json.dump();
}

} // namespace prefs_values

namespace {

/// Why the file's content is not a preferences file, or nothing if `out` now holds it.
std::optional<std::string> parseFile(std::string_view bytes, Preferences::Entries& out) {
    Json doc;
    if (auto damage = parseDataFile(bytes, formatName, formatVersion, doc)) return damage;
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "\"values\" is not an object";

    if (values->size() > Preferences::maxKeys)
        return "more than " + std::to_string(Preferences::maxKeys) + " keys";
    Preferences::Entries entries;
    for (const auto& [key, entry] : values->items()) {
        Preferences::Value value;
        if (auto damage = prefs_values::decodeEntry(key, entry, value)) return damage;
        entries.emplace(key, std::move(value));
    }
    // What is accepted must be savable: its compact form is what the writer falls back on.
    if (const std::size_t written = Preferences::compactSize(entries);
        written > Preferences::maxFileBytes)
        return "written out it would take " + std::to_string(written) +
               " bytes, over the limit of " + std::to_string(Preferences::maxFileBytes);
    out = std::move(entries);
    return std::nullopt;
}

} // namespace

Preferences::Preferences(std::filesystem::path file, Log& log)
    : file_(std::move(file)), journalFile_(prefs_journal::pathFor(file_)), log_(log) {}

std::string_view Preferences::typeName(Type type) {
    switch (type) {
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    case Type::String:
        return "string";
    }
    return "unknown";
}

void Preferences::load() {
    values_.clear();
    dirty_ = false;
    changed_.clear();
    journalHeader_.reset();
    fileBytes_ = 0;
    journalBytes_ = 0;
    wholeFile_ = false;
    static_cast<void>(removeStaleTemporaryFiles(file_));
    static_cast<void>(removeStaleTemporaryFiles(journalFile_));
    static_cast<void>(read());
}

namespace {
std::string overTheLimit() {
    return "larger than the limit of " + std::to_string(Preferences::maxFileBytes) + " bytes";
}
} // namespace

bool Preferences::unreadable(const ReadResult& result) {
    unreadable_.failed(log_, "preferences", result.error, "preferences", lastTick_.value_or(0));
    return false;
}

bool Preferences::read() {
    std::string bytes;
    const ReadResult result = readWholeFile(file_, bytes, maxFileBytes);
    std::optional<std::string> damage;
    switch (result.status) {
    case ReadStatus::Missing: {  // the first launch: nothing to say
        std::error_code ignored; // a journal left without its file continues nothing
        std::filesystem::remove(journalFile_, ignored);
        break;
    }
    case ReadStatus::Failed:
        // Not set aside and never written over: the file may be fine and merely unreadable
        // for now (permissions, a passing I/O error).
        return unreadable(result);
    case ReadStatus::TooLarge:
        damage = overTheLimit();
        break;
    case ReadStatus::Ok: {
        ParseResult parsed = parse(bytes);
        damage = std::move(parsed.damage);
        if (damage) break;
        if (!readJournal(bytes, parsed.entries)) return false;
        journalHeader_ = prefs_journal::header(bytes);
        fileBytes_ = bytes.size();
        adopt(std::move(parsed.entries));
        break;
    }
    }
    unreadable_.recovered(log_, "preferences", file_);
    if (!damage) return true;
    wholeFile_ = true;
    const std::filesystem::path kept = setAsideDamagedFile(file_);
    const std::string where =
        kept.empty() ? "it could not be kept aside and will be replaced on the next save"
                     : "kept aside as " + quotedPath(kept);
    log_.error("preferences: file " + quotedPath(file_) + " is damaged (" + *damage + "); " +
               where + "; starting with empty preferences");
    return true;
}

bool Preferences::readJournal(std::string_view base, Entries& entries) {
    std::string bytes;
    const ReadResult result = readWholeFile(journalFile_, bytes, maxFileBytes);
    journalBytes_ = 0;
    if (result.status == ReadStatus::Missing) return true;
    if (result.status == ReadStatus::Failed) return unreadable(result);
    std::optional<std::string> damage = overTheLimit();
    if (result.ok()) {
        const prefs_journal::Replay replay = prefs_journal::replay(bytes, base, entries);
        if (replay.continues) {
            journalBytes_ = replay.wholeBytes;
            // A save cut off at its end: appending after it would hide every later save.
            if (replay.wholeBytes < bytes.size()) wholeFile_ = true;
            return true;
        }
        damage = replay.damage;
    }
    if (!damage) {
        // It continues content the file no longer holds: the file was written whole after
        // it, and the process ended before removing it. Left there, it could one day match.
        std::error_code ignored;
        std::filesystem::remove(journalFile_, ignored);
        return true;
    }
    const std::filesystem::path kept = setAsideDamagedFile(journalFile_);
    log_.error("preferences: journal " + quotedPath(journalFile_) + " is damaged (" + *damage +
               "); " +
               (kept.empty() ? "it could not be kept aside" : "kept aside as " + quotedPath(kept)) +
               "; the saves in it are left out");
    return true;
}

void Preferences::adopt(Entries fromFile) {
    if (values_.empty()) {
        values_ = std::move(fromFile);
        return;
    }
    // Read again after a failure: what the file holds wins over what was set meanwhile,
    // so nothing saved is lost; keys only set in this session stay and are written.
    for (auto& [key, value] : fromFile) {
        const auto it = values_.find(key);
        if (it != values_.end() && sameValue(it->second, value)) continue;
        Value& held = values_.insert_or_assign(key, std::move(value)).first->second;
        notify(key, &held);
    }
    dirty_ = true;
    wholeFile_ = true;
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(def);
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}
void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void Preferences::set(std::string_view key, Value value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!isValidUtf8(key) || (text && !isValidUtf8(*text))) {
        log_.error("preferences: ignored setting key " + quotedKey(key) +
                   ": the key or the value is not valid UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        if (values_.size() >= maxKeys) {
            log_.error("preferences: ignored setting key " + quotedKey(key) + ": the store holds " +
                       std::to_string(maxKeys) + " keys, the most a file may hold");
            return;
        }
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else if (sameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
    changed_.insert(it->first);
    notify(it->first, &it->second);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    const std::string removed = it->first;
    values_.erase(it);
    dirty_ = true;
    changed_.insert(removed);
    notify(removed, nullptr);
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    Entries removed;
    removed.swap(values_);
    dirty_ = true;
    wholeFile_ = true;
    for (const auto& entry : removed)
        notify(entry.first, nullptr);
}

void Preferences::notify(const std::string& key, const Value* value) const {
    if (!listener_) return;
    // Copies, so a listener that changes the store does not pull the ground from under itself.
    const std::string keyCopy = key;
    if (value == nullptr) {
        listener_(keyCopy, nullptr);
        return;
    }
    const Value valueCopy = *value;
    listener_(keyCopy, &valueCopy);
}

Preferences::ParseResult Preferences::parse(std::string_view bytes, std::string_view journal) {
    ParseResult result;
    result.damage = parseFile(bytes, result.entries);
    if (!result.damage && !journal.empty())
        result.journalDamage = prefs_journal::replay(journal, bytes, result.entries).damage;
    return result;
}

namespace {

/// The file written by hand rather than through a JSON document, whose ordered objects
/// would make every insert look through the keys before it. `pretty` gives the indented
/// form (what the JSON writer's dump(2) writes), otherwise the compact one.
std::string serializeAs(const Preferences::Entries& entries, bool pretty) {
    const std::string_view nl = pretty ? "\n" : "";
    const std::string_view colon = pretty ? ": " : ":";
    std::string out;
    out += "{";
    out += nl;
    out += pretty ? "  " : "";
    out += "\"format\"";
    out += colon;
    out += Json(std::string(formatName)).dump();
    out += ",";
    out += nl;
    out += pretty ? "  " : "";
    out += "\"version\"";
    out += colon;
    out += std::to_string(formatVersion);
    out += ",";
    out += nl;
    out += pretty ? "  " : "";
    out += "\"values\"";
    out += colon;
    out += "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ",";
        first = false;
        std::string member = prefs_values::memberText(value);
        if (pretty) member.insert(member.find(':') + 1, " ");
        out += nl;
        out += pretty ? "    " : "";
        out += Json(key).dump();
        out += colon;
        out += "{";
        out += nl;
        out += pretty ? "      " : "";
        out += member;
        out += nl;
        out += pretty ? "    " : "";
        out += "}";
    }
    if (!entries.empty()) {
        out += nl;
        out += pretty ? "  " : "";
    }
    out += "}";
    out += nl;
    out += "}\n";
    return out;
}

} // namespace

std::string Preferences::serialize(const Entries& entries) {
    // The readable form while it fits the limit, else the compact one, which the reader
    // made sure fits (see parseFile).
    std::string pretty = serializeAs(entries, true);
    if (pretty.size() <= maxFileBytes) return pretty;
    return serializeAs(entries, false);
}

std::size_t Preferences::compactSize(const Entries& entries) {
    return serializeAs(entries, false).size();
}

bool Preferences::flush() {
    if (!dirty_) return true;
    ++writeCount_;
    lastAttempt_ = lastTick_;
    if (maySave && !maySave()) return false;
    if (unreadable_.blocked() && !read()) return false;

    const std::optional<std::string> error = save();
    if (!error) {
        dirty_ = false;
        changed_.clear();
        outage_.saved(log_, "preferences", file_);
        if (onSaved) onSaved(file_);
        return true;
    }
    outage_.failed(log_, "preferences", *error, "values are");
    return false;
}

std::optional<std::string> Preferences::save() {
    if (wholeFile_ || !journalHeader_ || fileBytes_ < journalFrom_) return saveWhole();
    const std::string line = prefs_journal::record(values_, changed_);
    const std::size_t first = journalBytes_ == 0 ? journalHeader_->size() : 0;
    // The journal stays smaller than the file: writing the file whole once it would not
    // costs no more per save, spread over the saves the journal took. And the file with
    // its journal stays within what the reader accepts: the compact form of the store is
    // no larger than the file and the journal's lines together.
    const std::size_t journalAfter = journalBytes_ + first + line.size();
    if (journalAfter > fileBytes_ || fileBytes_ + journalAfter > maxFileBytes) return saveWhole();
    const std::optional<std::string> error =
        journalBytes_ == 0 ? writeDataFile(journalFile_, *journalHeader_ + line, maxFileBytes)
                           : appendDurably(journalFile_, line);
    if (error) {
        wholeFile_ = true; // part of the line may be there
        return error;
    }
    journalBytes_ += first + line.size();
    return std::nullopt;
}

std::optional<std::string> Preferences::saveWhole() {
    const std::string bytes = serialize();
    std::string header = prefs_journal::header(bytes);
    if (journalBytes_ > 0 && journalHeader_ == header) {
        // The file holds this very content already, and the journal's saves undo to it: a
        // journal of nothing says so. Writing the file instead would leave the old journal
        // continuing it until removed.
        if (auto error = writeDataFile(journalFile_, header, maxFileBytes)) return error;
        journalBytes_ = header.size();
        wholeFile_ = false;
        return std::nullopt;
    }
    if (auto error = writeDataFile(file_, bytes, maxFileBytes)) return error;
    journalHeader_ = std::move(header);
    fileBytes_ = bytes.size();
    wholeFile_ = false;
    if (journalBytes_ > 0) {
        journalBytes_ = 0;
        std::error_code ec;
        std::filesystem::remove(journalFile_, ec);
        if (ec)
            log_.error("preferences: cannot remove the journal " + quotedPath(journalFile_) +
                       " after writing the file whole: " + ec.message());
    }
    return std::nullopt;
}

void Preferences::tick(double realSeconds) {
    lastTick_ = realSeconds;
    if (!dirty_) return;
    if (unreadable_.blocked() && !unreadable_.retryDue(realSeconds)) return;
    if (lastAttempt_ && realSeconds - *lastAttempt_ < minSaveInterval_) return;
    (void)flush();
}

} // namespace engine
