// The sound cache on its own: an entry is read back only under its own key and exactly as
// it was stored; anything else (another key, damage, a wrong size) is a miss and the entry
// goes; the folder keeps a bounded number of entries; a folder that cannot be written only
// means nothing is kept.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/sound_cache.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::SoundCache;
using engine::SoundKey;
using Values = std::vector<std::int16_t>;

const std::string kDescription = R"({"duration":1.5,"layers":[]})";
const SoundKey kKey{"music", kDescription, 8000, 2};
const Values kSamples = [] {
    Values v(2000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int16_t>(i * 37);
    return v;
}();

std::filesystem::path onlyEntry(const std::filesystem::path& folder) {
    std::filesystem::path found;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().extension() == ".pcm") found = item.path();
    return found;
}

TEST(SoundCache, AnEntryIsReadBackUnderItsKey) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path() / "cache");
    EXPECT_FALSE(cache.load(kKey, kSamples.size())) << "nothing stored yet";
    ASSERT_TRUE(cache.store(kKey, kSamples));
    EXPECT_EQ(cache.load(kKey, kSamples.size()), kSamples);
}

struct OtherKey {
    std::string name;
    SoundKey key;
};

void PrintTo(const OtherKey& c, std::ostream* os) {
    *os << c.name;
}

class SoundCacheOtherKey : public ::testing::TestWithParam<OtherKey> {};

TEST_P(SoundCacheOtherKey, Misses) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path());
    ASSERT_TRUE(cache.store(kKey, kSamples));
    EXPECT_FALSE(cache.load(GetParam().key, kSamples.size()));
    EXPECT_TRUE(cache.load(kKey, kSamples.size())) << "the entry itself is still there";
}

const std::string kEdited = R"({"duration":1.5,"layers":[1]})";
INSTANTIATE_TEST_SUITE_P(Cases, SoundCacheOtherKey,
                         ::testing::Values(OtherKey{"name", {"other", kDescription, 8000, 2}},
                                           OtherKey{"description", {"music", kEdited, 8000, 2}},
                                           OtherKey{"rate", {"music", kDescription, 44100, 2}},
                                           OtherKey{"channels", {"music", kDescription, 8000, 1}}),
                         [](const auto& p) { return p.param.name; });

struct Damage {
    std::string name;
    std::function<void(const std::filesystem::path&)> apply;
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

void flipByteAt(const std::filesystem::path& file, std::streamoff fromEnd) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(fromEnd, std::ios::end);
    const char c = static_cast<char>(f.get());
    f.seekp(fromEnd, std::ios::end);
    f.put(static_cast<char>(c ^ 0x10));
}

class SoundCacheDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SoundCacheDamage, IsAMissAndTheEntryGoes) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path());
    ASSERT_TRUE(cache.store(kKey, kSamples));
    const auto entry = onlyEntry(folder.path());
    GetParam().apply(entry);
    EXPECT_FALSE(cache.load(kKey, kSamples.size()));
    EXPECT_FALSE(std::filesystem::exists(entry));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCacheDamage,
    ::testing::Values(
        Damage{"aFlippedSample", [](const auto& f) { flipByteAt(f, -1); }},
        Damage{"aFlippedChecksum",
               [](const auto& f) {
                   flipByteAt(f, -static_cast<std::streamoff>(kSamples.size() * 2) - 1);
               }},
        Damage{"aFlippedMagic",
               [](const auto& f) {
                   flipByteAt(f, -static_cast<std::streamoff>(std::filesystem::file_size(f)));
               }},
        Damage{"truncated",
               [](const auto& f) {
                   std::filesystem::resize_file(f, std::filesystem::file_size(f) - 2);
               }},
        Damage{"grown",
               [](const auto& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xy"; }},
        Damage{"emptied", [](const auto& f) { std::ofstream(f, std::ios::trunc); }}),
    [](const auto& p) { return p.param.name; });

TEST(SoundCache, AnEntryOfAnotherLengthThanTheSoundIsAMiss) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path());
    ASSERT_TRUE(cache.store(kKey, kSamples));
    EXPECT_FALSE(cache.load(kKey, kSamples.size() + 2));
}

TEST(SoundCache, TheFolderKeepsTheNewestEntries) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < SoundCache::kMaxEntries + 3; ++i)
        names.push_back("sound" + std::to_string(i));
    const auto start = std::filesystem::file_time_type::clock::now();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::set<std::filesystem::path> before;
        for (const auto& item : std::filesystem::directory_iterator(folder.path()))
            before.insert(item.path());
        ASSERT_TRUE(cache.store({names[i], kDescription, 8000, 2}, kSamples));
        // Distinct write times in the past, so that "oldest" means something on a coarse
        // clock and the entry being stored is always the newest.
        for (const auto& item : std::filesystem::directory_iterator(folder.path()))
            if (!before.contains(item.path()))
                std::filesystem::last_write_time(item.path(),
                                                 start - std::chrono::seconds(names.size() - i));
    }
    std::size_t kept = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        kept += item.path().extension() == ".pcm";
    EXPECT_EQ(kept, SoundCache::kMaxEntries);
    EXPECT_TRUE(cache.load({names.back(), kDescription, 8000, 2}, kSamples.size()));
    EXPECT_FALSE(cache.load({names.front(), kDescription, 8000, 2}, kSamples.size()));
}

TEST(SoundCache, AFolderThatCannotBeMadeKeepsNothing) {
    testing_support::TempFolder folder;
    std::ofstream(folder.path() / "file") << "in the way";
    const SoundCache cache(folder.path() / "file" / "cache");
    EXPECT_FALSE(cache.store(kKey, kSamples));
    EXPECT_FALSE(cache.load(kKey, kSamples.size()));
}

TEST(SoundCache, WhoseDataFolderIsGoneDoesNotMakeItAgain) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path() / "data" / "cache"); // the data folder deleted
    EXPECT_FALSE(cache.store(kKey, kSamples));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
}

TEST(SoundCache, NothingEmptyOrHugeIsStoredOrRead) {
    testing_support::TempFolder folder;
    const SoundCache cache(folder.path());
    EXPECT_FALSE(cache.store(kKey, {}));
    EXPECT_FALSE(cache.load(kKey, 0));
    EXPECT_FALSE(cache.load(kKey, SoundCache::kMaxSampleBytes));
}

} // namespace
