// The saved run's document: what is written reads back as the same run, and a document
// with any field out of place, or holding a value no game reaches, is refused with the
// field named.
#include <algorithm>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/scoring/SavedRun.hpp"

namespace {

using quorbel::SavedRun;
using C = quorbel::Config::SquareColor;

SavedRun sample() {
    SavedRun run;
    run.score = 125;
    run.newBest = true;
    run.board[0] = C::Red;
    run.board[40] = C::Blue;
    run.board[80] = C::Purple;
    run.placeColor = C::Blue;
    run.themeThreshold = 135;
    run.themeColor = C::Blue;
    run.themeNext = C::Orange;
    run.pieces = {
        {"data/shapes/single.asset.json",
         true,
         {-340, -720, 0},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f}},
        {"data/shapes/l-up.asset.json", false, {12.25f, 318.5f, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"data/shapes/bar-h5.asset.json",
         true,
         {340, -720, 0},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f}}};
    run.random = {0xfedcba9876543210ull, 0x9e3779b97f4a7c15ull};
    return run;
}

TEST(SavedRunDocument, ReadsBackAsTheSameRun) {
    const SavedRun run = sample();
    const quorbel::DecodedRun back = quorbel::decodeRun(quorbel::encodeRun(run));
    ASSERT_TRUE(back.run) << back.damage;
    EXPECT_EQ(*back.run, run);
}

struct Change {
    const char* name;
    const char* pointer;  ///< the JSON pointer of the value changed
    nlohmann::json value; ///< null removes it
    const char* named;    ///< what the damage text names
};

/// A board of free squares but those given, in red.
nlohmann::json boardWith(std::initializer_list<int> taken) {
    nlohmann::json board = nlohmann::json::array();
    for (int s = 0; s < 81; ++s)
        board.push_back(std::find(taken.begin(), taken.end(), s) == taken.end() ? "NotSet" : "Red");
    return board;
}

TEST(SavedRunDocument, ATrayWithEveryPieceUsedIsRefused) {
    nlohmann::json doc = nlohmann::json::parse(quorbel::encodeRun(sample()));
    for (auto& piece : doc["pieces"])
        piece["shown"] = false;
    const quorbel::DecodedRun back = quorbel::decodeRun(doc.dump());
    EXPECT_FALSE(back.run);
    EXPECT_NE(back.damage.find("every piece is used"), std::string::npos) << back.damage;
}

class SavedRunDamage : public ::testing::TestWithParam<Change> {};

TEST_P(SavedRunDamage, IsRefusedWithTheFieldNamed) {
    nlohmann::json doc = nlohmann::json::parse(quorbel::encodeRun(sample()));
    const nlohmann::json::json_pointer at(GetParam().pointer);
    if (GetParam().value.is_null())
        doc[at.parent_pointer()].erase(at.back());
    else
        doc[at] = GetParam().value;
    const quorbel::DecodedRun back = quorbel::decodeRun(doc.dump());
    EXPECT_FALSE(back.run);
    EXPECT_NE(back.damage.find(GetParam().named), std::string::npos) << back.damage;
}

INSTANTIATE_TEST_SUITE_P(
    , SavedRunDamage,
    ::testing::Values(Change{"OtherVersion", "/version", 2, "version"},
                      Change{"NoScore", "/score", nullptr, "score"},
                      Change{"NegativeScore", "/score", -5, "score"},
                      Change{"ScoreAsText", "/score", "125", "score"},
                      Change{"ShortBoard", "/board", nlohmann::json::array({"Red"}), "board"},
                      Change{"UnknownColour", "/board/3", "Teal", "square 3"},
                      Change{"ThemeNotObject", "/theme", 1, "theme"},
                      Change{"ThemeWithoutNext", "/theme/next", nullptr, "next"},
                      Change{"NoPieces", "/pieces", nlohmann::json::array(), "pieces"},
                      Change{"PieceWithoutShape", "/pieces/1/shape", nullptr, "piece 1"},
                      Change{"PositionOfTwo", "/pieces/2/position", nlohmann::json::array({1, 2}),
                             "position"},
                      Change{"ShownAsNumber", "/pieces/0/shown", 1, "shown"},
                      Change{"PositionBeyondAFloat", "/pieces/0/position",
                             nlohmann::json::array({1e39, 0, 0}), "position"},
                      Change{"NegativeRandom", "/random/state", -1, "random"},
                      // Values that read well but that no game reaches.
                      Change{"ThresholdBeyondTheScore", "/theme/threshold", 136, "threshold"},
                      Change{"ThresholdBelowTheFirst", "/theme/threshold", 9, "threshold"},
                      Change{"AnchorOutsideItsRect", "/pieces/0/anchorMin",
                             nlohmann::json::array({1.5, 0}), "anchorMin"},
                      Change{"PivotOutsideItsRect", "/pieces/2/pivot",
                             nlohmann::json::array({-0.1, 0.5}), "pivot"},
                      Change{"PositionFarOffTheCanvas", "/pieces/1/position",
                             nlohmann::json::array({3e38, 0, 0}), "position"},
                      Change{"ACompleteColumn", "/board",
                             boardWith({0, 9, 18, 27, 36, 45, 54, 63, 72}), "complete"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SavedRunDocument, RefusesWhatIsNotJsonOrNotARun) {
    for (const char* text :
         {"", "[]", "{\"format\": \"quorbel-run\"", "{\"format\": \"x\", \"version\": 1}"}) {
        const quorbel::DecodedRun back = quorbel::decodeRun(text);
        EXPECT_FALSE(back.run) << text;
        EXPECT_FALSE(back.damage.empty()) << text;
    }
}

} // namespace
