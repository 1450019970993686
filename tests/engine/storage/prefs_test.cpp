#include "engine/storage/prefs.hpp"

#include "engine/storage/atomic_file.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

using engine::Preferences;
using testing_support::readBytes;
using testing_support::snapshot;
using testing_support::TempFolder;
using testing_support::writeBytes;
namespace fs = std::filesystem;
using namespace std::string_literals;

float floatFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

/// Equality that tells -0 from 0 and compares NaNs by their bits.
bool sameBits(const Preferences::Value& a, const Preferences::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string describe(const Preferences::Value& value) {
    switch (Preferences::typeOf(value)) {
    case Preferences::Type::Int:
        return "int " + std::to_string(std::get<std::int32_t>(value));
    case Preferences::Type::Float:
        return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(std::get<float>(value)));
    case Preferences::Type::String:
        return "string \"" + std::get<std::string>(value) + "\"";
    }
    return "?";
}

/// A preferences file around the given JSON text of "values".
std::string fileWithValues(const std::string& values) {
    return R"({"format":"quorbel-preferences","version":1,"values":)" + values + "}";
}

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { log.setRecording(true); }

    /// A store on `file`, loaded.
    std::unique_ptr<Preferences> open() {
        auto prefs = std::make_unique<Preferences>(file, log);
        prefs->load();
        return prefs;
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& line : log.lines()) {
            if (line.level == engine::LogLevel::Error) result.push_back(line.text);
        }
        return result;
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    TempFolder folder;
    fs::path file = folder.path() / "prefs.json";
    engine::Log log;
};

TEST_F(PrefsTest, EveryValueSurvivesAReloadInKeyOrder) {
    const std::vector<std::pair<std::string, Preferences::Value>> table = {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.zero", 0},
        {"int.minus.one", -1},
        {"float.zero", 0.0f},
        {"float.minus.zero", -0.0f},
        {"float.tenth", 0.1f},
        {"float.one", 1.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.min.normal", std::numeric_limits<float>::min()},
        {"float.denormal.min", std::numeric_limits<float>::denorm_min()},
        {"float.denormal", floatFromBits(0x000abcdeu)},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.nan.negative", floatFromBits(0xffc00000u)},
        {"float.nan.payload", floatFromBits(0x7fc12345u)},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.inf.negative", -std::numeric_limits<float>::infinity()},
        {"float.odd", 3.14159274f},
        {"string.empty", ""s},
        {"string.word", "True"s},
        {"string.unicode", "ключ 🎲 日本語"s},
        {"string.escapes", "\"quoted\" back\\slash /slash"s},
        {"string.control", "line\nbreak\ttab\x01"s},
        {"string.nul", "a\0b"s},
        {"", "empty key"s},
        {"key \"with\" quotes", 1},
        {"key/with\\slashes", 2},
        {"ключ 🔑", 3},
        {"Case", 4},
        {"case", 5},
    };
    {
        auto prefs = open();
        for (const auto& [key, value] : table) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) prefs->setInt(k, v);
                    if constexpr (std::is_same_v<T, float>) prefs->setFloat(k, v);
                    if constexpr (std::is_same_v<T, std::string>) prefs->setString(k, v);
                },
                value);
        }
        ASSERT_TRUE(prefs->flush());
    }

    const auto reloaded = open();
    EXPECT_TRUE(errors().empty()) << errors().front();
    ASSERT_EQ(reloaded->entries().size(), table.size());
    for (const auto& [key, value] : table) {
        SCOPED_TRACE("key \"" + key + "\"");
        const auto it = reloaded->entries().find(key);
        ASSERT_NE(it, reloaded->entries().end());
        EXPECT_TRUE(sameBits(it->second, value))
            << describe(it->second) << " instead of " << describe(value);
    }
    std::vector<std::string> keys;
    for (const auto& entry : reloaded->entries())
        keys.push_back(entry.first);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(PrefsTest, FileIsVersionedReadableJson) {
    {
        auto prefs = open();
        prefs->setInt("ScoreCa", 250);
        prefs->setFloat("Volume", 0.1f);
        prefs->setString("Sound", "True");
        prefs->setFloat("Gain", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(prefs->flush());
    }
    const std::string text = readBytes(file);
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({
        "format": "quorbel-preferences", "version": 1,
        "values": {"Gain": {"float": "inf"}, "ScoreCa": {"int": 250},
                   "Sound": {"string": "True"}, "Volume": {"float": 0.1}}})"));
    EXPECT_TRUE(contains(text, "\"float\": 0.1\n")) << text; // not 0.10000000149011612
    EXPECT_TRUE(contains(text, "\n  \"version\": 1,\n")) << "indented, one member per line";
}

TEST_F(PrefsTest, ReadsAHandWrittenFile) {
    writeBytes(file, R"({"format": "quorbel-preferences", "version": 1, "note": "by hand",
        "values": {"Whole": {"float": 2}, "Quiet": {"float": "nan"},
                   "Signed": {"float": "nan:0xffc00001"}, "Low": {"float": "-inf"}}})");
    const auto prefs = open();
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(sameBits(prefs->entries().at("Whole"), 2.0f));
    EXPECT_TRUE(sameBits(prefs->entries().at("Quiet"), floatFromBits(0x7fc00000u)));
    EXPECT_TRUE(sameBits(prefs->entries().at("Signed"), floatFromBits(0xffc00001u)));
    EXPECT_TRUE(sameBits(prefs->entries().at("Low"), -std::numeric_limits<float>::infinity()));
}

TEST(PrefsParse, ReadsContentWithoutAFileAndSerializeGivesItBack) {
    const auto parsed = Preferences::parse(
        fileWithValues(R"({"b": {"string": "x"}, "a": {"int": -3}, "n": {"float": "nan"}})"));
    ASSERT_FALSE(parsed.damage) << *parsed.damage;
    ASSERT_EQ(parsed.entries.size(), 3u);
    EXPECT_TRUE(sameBits(parsed.entries.at("a"), -3));
    EXPECT_TRUE(sameBits(parsed.entries.at("b"), "x"s));
    EXPECT_TRUE(sameBits(parsed.entries.at("n"), floatFromBits(0x7fc00000u)));

    const auto again = Preferences::parse(Preferences::serialize(parsed.entries));
    ASSERT_FALSE(again.damage) << *again.damage;
    ASSERT_EQ(again.entries.size(), parsed.entries.size());
    for (const auto& [key, value] : parsed.entries)
        EXPECT_TRUE(sameBits(again.entries.at(key), value)) << key;

    const auto damaged = Preferences::parse(fileWithValues(R"({"a": {"int": 1}, "b": 2})"));
    ASSERT_TRUE(damaged.damage);
    EXPECT_TRUE(damaged.entries.empty()) << "no entries from a damaged file, not even the first";
}

TEST_F(PrefsTest, MissingFileGivesAnEmptyStoreAndNoFile) {
    auto prefs = open();
    EXPECT_TRUE(prefs->entries().empty());
    EXPECT_TRUE(errors().empty());
    prefs->tick(10.0);
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(prefs->writeCount(), 0u);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsTest, GetsOfMissingKeysOrOtherTypesGiveTheDefault) {
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("missing"), 0);
    EXPECT_EQ(prefs->getInt("missing", 9), 9);
    EXPECT_EQ(prefs->getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs->getString("missing"), "");
    EXPECT_EQ(prefs->getString("missing", "fallback"), "fallback");

    prefs->setInt("k", 5);
    EXPECT_EQ(prefs->getInt("k", 7), 5);
    EXPECT_EQ(prefs->getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(prefs->getString("k", "d"), "d");
    EXPECT_EQ(prefs->getInt("K", 7), 7) << "keys are case-sensitive";

    prefs->setString("k", "x"); // replaces the value and its type
    EXPECT_EQ(prefs->getInt("k", 7), 7);
    EXPECT_EQ(prefs->getString("k"), "x");
    prefs->setFloat("k", 1.5f);
    EXPECT_EQ(prefs->getString("k", "d"), "d");
    EXPECT_EQ(prefs->getFloat("k"), 1.5f);
    ASSERT_TRUE(prefs->flush());

    const auto reloaded = open();
    ASSERT_EQ(reloaded->entries().size(), 1u);
    EXPECT_EQ(Preferences::typeOf(reloaded->entries().at("k")), Preferences::Type::Float);
    EXPECT_EQ(reloaded->getFloat("k"), 1.5f);
}

TEST_F(PrefsTest, DeletesRemoveKeysAndPersist) {
    auto prefs = open();
    prefs->setInt("a", 1);
    prefs->setString("b", "two");
    prefs->setFloat("c", 3.0f);
    EXPECT_TRUE(prefs->hasKey("a"));
    EXPECT_FALSE(prefs->hasKey("A"));

    prefs->deleteKey("a");
    EXPECT_FALSE(prefs->hasKey("a"));
    EXPECT_TRUE(prefs->hasKey("b"));
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(open()->hasKey("a"));
    EXPECT_TRUE(open()->hasKey("b"));

    prefs->deleteAll();
    EXPECT_TRUE(prefs->entries().empty());
    EXPECT_FALSE(prefs->hasKey("b"));
    ASSERT_TRUE(prefs->flush());
    EXPECT_TRUE(open()->entries().empty());
}

struct ChangeCase {
    const char* name;
    std::function<void(Preferences&)> op;
    /// What the change listener must see, in order; nullopt for a deletion.
    std::vector<std::pair<std::string, std::optional<Preferences::Value>>> changes;
};

class PrefsChangeTest : public PrefsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PrefsChangeTest, OnlyRealChangesAreReportedAndWritten) {
    auto prefs = open();
    prefs->setInt("a", 5);
    prefs->setFloat("f", 0.0f);
    prefs->setFloat("n", std::numeric_limits<float>::quiet_NaN());
    prefs->setString("s", "x");
    ASSERT_TRUE(prefs->flush());
    ASSERT_EQ(prefs->writeCount(), 1u);

    std::vector<std::pair<std::string, std::optional<Preferences::Value>>> seen;
    prefs->setChangeListener([&seen](const std::string& key, const Preferences::Value* value) {
        seen.emplace_back(key, value ? std::optional(*value) : std::nullopt);
    });
    GetParam().op(*prefs);

    const auto& expected = GetParam().changes;
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        ASSERT_EQ(seen[i].second.has_value(), expected[i].second.has_value()) << seen[i].first;
        if (expected[i].second) {
            EXPECT_TRUE(sameBits(*seen[i].second, *expected[i].second)) << seen[i].first;
        }
    }
    const bool changed = !expected.empty();
    EXPECT_EQ(prefs->dirty(), changed);
    prefs->tick(100.0);
    EXPECT_EQ(prefs->writeCount(), changed ? 2u : 1u);
    EXPECT_FALSE(prefs->dirty());
}

const float quietNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsChangeTest,
    ::testing::Values(
        ChangeCase{"SameInt", [](Preferences& p) { p.setInt("a", 5); }, {}},
        ChangeCase{"SameNan", [](Preferences& p) { p.setFloat("n", quietNan); }, {}},
        ChangeCase{"SameString", [](Preferences& p) { p.setString("s", "x"); }, {}},
        ChangeCase{"DeleteAbsentKey", [](Preferences& p) { p.deleteKey("zz"); }, {}},
        ChangeCase{
            "ZeroToMinusZero", [](Preferences& p) { p.setFloat("f", -0.0f); }, {{"f", -0.0f}}},
        ChangeCase{"OtherNan",
                   [](Preferences& p) { p.setFloat("n", floatFromBits(0xffc00000u)); },
                   {{"n", floatFromBits(0xffc00000u)}}},
        ChangeCase{
            "SameNumberOtherType", [](Preferences& p) { p.setFloat("a", 5.0f); }, {{"a", 5.0f}}},
        ChangeCase{"NewInt", [](Preferences& p) { p.setInt("a", 6); }, {{"a", 6}}},
        ChangeCase{"NewKeyOtherCase", [](Preferences& p) { p.setInt("A", 5); }, {{"A", 5}}},
        ChangeCase{"DeleteKey", [](Preferences& p) { p.deleteKey("s"); }, {{"s", std::nullopt}}},
        ChangeCase{
            "DeleteAll",
            [](Preferences& p) { p.deleteAll(); },
            {{"a", std::nullopt}, {"f", std::nullopt}, {"n", std::nullopt}, {"s", std::nullopt}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsTest, ClearingAnEmptyStoreChangesNothing) {
    auto prefs = open();
    int calls = 0;
    prefs->setChangeListener([&calls](const std::string&, const Preferences::Value*) { ++calls; });
    prefs->deleteAll();
    prefs->deleteKey("absent");
    EXPECT_FALSE(prefs->dirty());
    prefs->tick(1.0);
    EXPECT_EQ(prefs->writeCount(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(PrefsTest, ABurstOfSetsIsOneWriteAndWritesAreSpacedOut) {
    auto prefs = open();
    prefs->tick(0.0);
    for (int i = 0; i < 100; ++i)
        prefs->setInt("Score", i);
    prefs->setString("Name", "burst");
    EXPECT_EQ(prefs->writeCount(), 0u) << "sets never write by themselves";
    prefs->tick(1.0);
    EXPECT_EQ(prefs->writeCount(), 1u);
    EXPECT_EQ(open()->getInt("Score"), 99);

    prefs->setInt("Score", 100);
    prefs->tick(1.1);
    EXPECT_EQ(prefs->writeCount(), 1u) << "less than minSaveInterval since the last write";
    prefs->tick(1.25);
    EXPECT_EQ(prefs->writeCount(), 2u);
    EXPECT_EQ(open()->getInt("Score"), 100);
    prefs->tick(5.0);
    EXPECT_EQ(prefs->writeCount(), 2u) << "nothing changed";

    prefs->setInt("Score", 101);
    EXPECT_TRUE(prefs->flush()) << "flush writes at once, whatever the interval";
    EXPECT_EQ(prefs->writeCount(), 3u);
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(prefs->writeCount(), 3u);
}

struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason; ///< part of the log line that tells why
};

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const auto& damage = GetParam();
    const fs::path first = folder.path() / "prefs.json.damaged-1";
    const fs::path second = folder.path() / "prefs.json.damaged-2";

    writeBytes(file, damage.bytes);
    auto prefs = open();
    EXPECT_TRUE(prefs->entries().empty());
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(first));
    EXPECT_TRUE(readBytes(first) == damage.bytes) << "kept aside byte for byte";
    ASSERT_EQ(errors().size(), 1u);
    const std::string line = errors().front();
    EXPECT_TRUE(contains(line, file.string())) << line;
    EXPECT_TRUE(contains(line, first.string())) << line;
    EXPECT_TRUE(contains(line, damage.reason)) << line;

    writeBytes(file, "damaged again");
    open();
    EXPECT_TRUE(readBytes(first) == damage.bytes) << "the first copy is never replaced";
    EXPECT_EQ(readBytes(second), "damaged again");
    EXPECT_EQ(errors().size(), 2u);

    prefs->setInt("fresh", 1);
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(open()->getInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsDamageTest,
    ::testing::Values(
        DamageCase{"Garbage", "\x89PNG\r\n\x1a\n\xff\xfe\x00junk"s, "not valid JSON"},
        DamageCase{"Truncated", fileWithValues(R"({"a":{"int":1}})").substr(0, 40),
                   "not valid JSON"},
        DamageCase{"Empty", "", "not valid JSON"},
        DamageCase{"NotUtf8", fileWithValues("{\"\xff\":{\"int\":1}}"), "not valid JSON"},
        // Numbers beyond a double once escaped as an exception of another kind.
        DamageCase{"NumberBeyondADouble", fileWithValues(R"({"a":{"float":1e400}})"),
                   "not valid JSON"},
        DamageCase{"NumberBeyondADoubleFuzzed", "1e4002]1- 2]", "not valid JSON"},
        DamageCase{"TopLevelArray", "[1, 2]", "top level"},
        DamageCase{"OtherFormat", R"({"format":"other","version":1,"values":{}})", "\"format\""},
        DamageCase{"NewerVersion", R"({"format":"quorbel-preferences","version":2,"values":{}})",
                   "\"version\""},
        DamageCase{"ValuesNotAnObject", fileWithValues("[]"), "\"values\""},
        DamageCase{"BareValue", fileWithValues(R"({"a":5})"), "exactly one member"},
        DamageCase{"TwoTypes", fileWithValues(R"({"a":{"int":1,"float":2}})"),
                   "exactly one member"},
        DamageCase{"UnknownType", fileWithValues(R"({"a":{"bool":true}})"), "unknown type"},
        DamageCase{"IntAsString", fileWithValues(R"({"a":{"int":"5"}})"), "not an integer"},
        DamageCase{"IntWithFraction", fileWithValues(R"({"a":{"int":2.5}})"), "not an integer"},
        DamageCase{"IntAboveRange", fileWithValues(R"({"a":{"int":2147483648}})"), "int32 range"},
        DamageCase{"IntBelowRange", fileWithValues(R"({"a":{"int":-2147483649}})"), "int32 range"},
        DamageCase{"IntHuge", fileWithValues(R"({"a":{"int":18446744073709551615}})"),
                   "int32 range"},
        DamageCase{"FloatAsBool", fileWithValues(R"({"a":{"float":true}})"), "not a float"},
        DamageCase{"FloatBadWord", fileWithValues(R"({"a":{"float":"nanx"}})"), "not a float"},
        DamageCase{"FloatBitsNotNan", fileWithValues(R"({"a":{"float":"nan:0x3f800000"}})"),
                   "not a float"},
        DamageCase{"FloatOutOfRange", fileWithValues(R"({"a":{"float":1e39}})"), "not a float"},
        DamageCase{"StringAsNumber", fileWithValues(R"({"a":{"string":5}})"), "not a string"},
        DamageCase{"Huge", fileWithValues("{}") + std::string(Preferences::maxFileBytes, ' '),
                   "larger than"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsTest, UnreadableFileIsLoggedAndLeftInPlace) {
    fs::create_directory(file); // cannot be read as a file; as root, chmod would not stop it
    writeBytes(file / "inside", "keep");
    const auto before = snapshot(folder.path());

    const auto prefs = open();

    EXPECT_TRUE(prefs->entries().empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(contains(errors().front(), file.string())) << errors().front();
    EXPECT_EQ(snapshot(folder.path()), before) << "nothing set aside";
}

TEST_F(PrefsTest, FailedWritesLogOnceKeepValuesAndAreRetried) {
    auto prefs = open();
    fs::create_directory(file); // the rename over it fails
    prefs->setInt("Score", 7);
    prefs->tick(0.0);
    prefs->tick(0.1);
    prefs->tick(0.3);
    prefs->tick(0.6);
    EXPECT_FALSE(prefs->flush());
    EXPECT_EQ(prefs->writeCount(), 4u) << "retried no more often than minSaveInterval";
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(contains(errors().front(), file.string())) << errors().front();
    EXPECT_TRUE(prefs->dirty());
    EXPECT_EQ(prefs->getInt("Score"), 7);
    EXPECT_EQ(snapshot(folder.path()).size(), 1u) << "no temporary file left behind";

    fs::remove(file);
    prefs->tick(1.0);
    EXPECT_FALSE(prefs->dirty());
    EXPECT_EQ(open()->getInt("Score"), 7);

    fs::remove(file);
    fs::create_directory(file);
    prefs->setInt("Score", 8);
    prefs->tick(2.0);
    EXPECT_EQ(errors().size(), 2u) << "a new failure after a success is logged again";
}

TEST_F(PrefsTest, StoreOverTheSizeLimitIsNotWritten) {
    auto prefs = open();
    prefs->setInt("small", 1);
    ASSERT_TRUE(prefs->flush());
    prefs->setString("big", std::string(Preferences::maxFileBytes, 'x'));
    EXPECT_FALSE(prefs->flush());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(contains(errors().front(), "limit")) << errors().front();
    EXPECT_FALSE(open()->hasKey("big")) << "the old file stays as it was";
    EXPECT_TRUE(open()->hasKey("small"));

    prefs->deleteKey("big");
    EXPECT_TRUE(prefs->flush());
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefused) {
    auto prefs = open();
    const std::string bad[] = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
    for (const auto& text : bad) {
        prefs->setString("key", text);
        prefs->setInt(text, 1);
        prefs->setString(text + "ok", "value");
    }
    EXPECT_TRUE(prefs->entries().empty());
    EXPECT_FALSE(prefs->dirty());
    EXPECT_EQ(errors().size(), 3 * std::size(bad));
}

} // namespace
