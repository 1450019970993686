#pragma once
// Every name the game stores its progress under: the preference keys, the best score's file
// and the run's. The names are the saved data's own: a player's coins, purchases and decorations
// are found again only under the same spelling, so none of them may change.
#include <string>
#include <string_view>

namespace quorbel::keys {

/// The wallet: the player's coin balance, an int.
inline constexpr std::string_view kCoins = "ScoreCa";
/// The skin in use, an int: 0 for the default skin, n for shop item n.
inline constexpr std::string_view kSkinInUse = "UseCoin";
/// The build index of the furthest level unlocked, an int.
inline constexpr std::string_view kLevelReached = "levelAt";
/// A level whose goal was reached, an int under the prefix and the level's build index
/// ("LevelDone_2" for the first level): 1 once finished, absent before. Readers take any
/// value of 1 or more as finished, so a finer mark (a grade of stars) can be kept there.
inline constexpr std::string_view kLevelFinishedPrefix = "LevelDone_";
[[nodiscard]] std::string levelFinishedKey(int buildIndex);

/// The puzzle's first-run hint has been followed (a piece dragged while it showed): the
/// int 1; absent until then, and removed when the settings panel asks for the hint again.
inline constexpr std::string_view kHintSeen = "HintSeen";

/// The player's settings, each an int read with its default when absent:
/// the piece's lift, 0 for the classic lift high above the finger (the default), 1 for
/// the close lift; the sound-effects, music and vibration switches, 1 on (the default),
/// 0 off.
inline constexpr std::string_view kPieceLift = "PieceLift";
inline constexpr std::string_view kSoundOn = "SoundOn";
inline constexpr std::string_view kMusicOn = "MusicOn";
inline constexpr std::string_view kVibrationOn = "VibrationOn";

/// The tap mini-game's sound switch, the string "True" or "False".
inline constexpr std::string_view kTapSound = "Sound";
/// The tap mini-game's best score, an int.
inline constexpr std::string_view kTapBestScore = "Score";
/// Level progress of an older mini-game; nothing writes them now, and the mini-game's
/// restart removes them.
inline constexpr std::string_view kLevelSwitch = "LevelSwitch";
inline constexpr std::string_view kLevelNumber = "LevelNumber";

/// A shop item's state, an int (0 not owned, 1 owned): the prefix and the item's number.
inline constexpr std::string_view kShopItemPrefix = "Buy_";
/// "Buy_7" for item 7.
[[nodiscard]] std::string shopItemKey(int item);

/// The decorations: how many of a kind were placed, and where each one stands. A kind's
/// keys carry its suffix, empty for kind 0 and the kind's number otherwise:
///   count       kDecorationCount + suffix                        "ObjectCount3"
///   position    kDecoration + suffix + index + kDecorationX / Y + suffix   "Object32X3"
inline constexpr std::string_view kDecorationCount = "ObjectCount";
inline constexpr std::string_view kDecoration = "Object";
inline constexpr std::string_view kDecorationX = "X";
inline constexpr std::string_view kDecorationY = "Y";
[[nodiscard]] std::string decorationSuffix(int kind);
[[nodiscard]] std::string decorationCountKey(int kind);
[[nodiscard]] std::string decorationXKey(int kind, int index);
[[nodiscard]] std::string decorationYKey(int kind, int index);

/// The daily puzzle's results, a string a month under the prefix and the month as YYYYMM
/// ("Daily_202701"): "day=first/best" entries joined by ',' ("4=340/512,5=120/120"), the
/// day's first finished score and the best of its tries. Read as no day played when absent.
inline constexpr std::string_view kDailyMonthPrefix = "Daily_";
[[nodiscard]] std::string dailyMonthKey(int year, int month);

/// The best score's record, a file of that name in the saves folder.
inline constexpr std::string_view kBestScoreFile = "bsdat";
/// The run in progress, a JSON file of that name in the data folder.
inline constexpr std::string_view kRunFile = "run.json";

} // namespace quorbel::keys
