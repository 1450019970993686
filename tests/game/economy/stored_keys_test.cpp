// The stored names are the saves' own: each is checked against its spelling, so that a
// change to one cannot lose what players have saved under it.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/keys/stored_keys.hpp"

namespace {

namespace keys = quorbel::keys;

TEST(StoredKeys, AreSpelledAsTheSavesHaveThem) {
    struct Case {
        std::string_view key;
        const char* spelled;
    };
    const Case cases[] = {
        {keys::kCoins, "ScoreCa"},           {keys::kSkinInUse, "UseCoin"},
        {keys::kLevelReached, "levelAt"},    {keys::kTapSound, "Sound"},
        {keys::kTapBestScore, "Score"},      {keys::kLevelSwitch, "LevelSwitch"},
        {keys::kLevelNumber, "LevelNumber"}, {keys::kBestScoreFile, "bsdat"},
        {keys::kRunFile, "run.json"},        {keys::kHintSeen, "HintSeen"},
        {keys::kPieceLift, "PieceLift"},     {keys::kSoundOn, "SoundOn"},
        {keys::kMusicOn, "MusicOn"},         {keys::kVibrationOn, "VibrationOn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, c.spelled);
}

TEST(StoredKeys, ShopItemsAndDecorationsBuildTheirKeysFromTheirNumbers) {
    struct Case {
        std::string built;
        const char* spelled;
    };
    const Case cases[] = {
        {keys::shopItemKey(1), "Buy_1"},
        {keys::shopItemKey(23), "Buy_23"},
        {keys::levelFinishedKey(2), "LevelDone_2"},
        {keys::levelFinishedKey(7), "LevelDone_7"},
        // kind 0 has no suffix; every other kind has its number at both ends
        {keys::decorationCountKey(0), "ObjectCount"},
        {keys::decorationXKey(0, 0), "Object0X"},
        {keys::decorationYKey(0, 12), "Object12Y"},
        {keys::decorationCountKey(11), "ObjectCount11"},
        {keys::decorationXKey(3, 2), "Object32X3"},
        {keys::decorationYKey(11, 0), "Object110Y11"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.spelled);
}

} // namespace
