// The preferences file reader on arbitrary bytes. It must give entries or a reason, never
// throw; entries it accepts must be written and read back bit for bit, and writing them
// again must give the very same text. `quorbel saves` prints any file, and nothing of it
// reaches the terminal as a control character.
#include "fuzz_support.hpp"

#include "app/saves_command.hpp"
#include "engine/storage/prefs.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

using engine::Preferences;

namespace {

/// Floats compare by their bits: -0 is not 0, and a NaN is only its very own bits.
bool sameEntries(const Preferences::Entries& a, const Preferences::Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* fa = std::get_if<float>(&ia->second)) {
            if (std::bit_cast<std::uint32_t>(*fa) !=
                std::bit_cast<std::uint32_t>(std::get<float>(ib->second)))
                return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

Preferences::ParseResult parse(std::string_view bytes, std::string_view step) {
    return fuzz::noThrow(step, [&] { return Preferences::parse(bytes); });
}

std::string serialize(const Preferences::Entries& entries) {
    return fuzz::noThrow("serialize", [&] { return Preferences::serialize(entries); });
}

void print(std::string_view bytes) {
    static const fuzz::ScratchFolder data;
    fuzz::writeFile(data.path() / "preferences.json", bytes);
    std::ostringstream out;
    fuzz::noThrow("printSaves", [&] { return quorbel::app::printSaves(data.path(), out); });
    fuzz::checkPrintable(out.str(), "quorbel saves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    print(bytes);
    const Preferences::ParseResult first = parse(bytes, "parse");
    if (first.damage) {
        if (!first.entries.empty()) fuzz::finding("damaged content gave entries");
        return 0;
    }

    const std::string written = serialize(first.entries);
    const Preferences::ParseResult second = parse(written, "parse of serialized entries");
    if (second.damage) {
        fuzz::finding("serialized entries do not read back (" + *second.damage + "):\n" + written);
    }
    if (!sameEntries(first.entries, second.entries)) {
        fuzz::finding("entries change across serialize and parse:\n" + written);
    }
    if (serialize(second.entries) != written) {
        fuzz::finding("serializing the entries read back gives other text:\n" + written);
    }
    return 0;
}
