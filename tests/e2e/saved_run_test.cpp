// The run survives the program: a run stopped mid-way and continued from the main menu
// after a restart plays on exactly as an uninterrupted one (the same pieces, points,
// sounds and events, move for move); game over forgets it; PLAY starts a fresh run; a
// damaged run file is set aside and the menu offers no CONTINUE; a file no game could have
// written is set aside too, and one that cannot go on ends as any run does.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/RunKeeper.hpp"
#include "game/scoring/RunSaves.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/settled_labels.hpp"
#include "support/temp_folder.hpp"
#include "support/write_faults.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::BasicPointer;
using testing_support::EventProbe;
using testing_support::PuzzleFixture;

class SavedRuns : public PuzzleFixture {
public:
    fs::path runFile() { return dataDir() / std::string(quorbel::keys::kRunFile); }

    void click(const std::string& path) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void openMenu() {
        ASSERT_TRUE(load("MainMenu")) << errors();
        step();
    }
    bool continueShown() { return object("Canvas/Buttons/Continue").activeInHierarchy(); }
    std::string score() { return testing_support::settledText(*this, "Canvas/ScoreText"); }

    /// Plays up to `moves` moves with real drags; each move's events and sounds, with
    /// the tray it left, make one entry.
    std::vector<std::string> play(int moves) {
        std::vector<std::string> trace;
        for (int m = 0; m < moves; ++m) {
            const auto fit = firstFit();
            if (!fit) break;
            EventProbe probe;
            const std::size_t sounds = plays().size();
            drop(fit->piece, fit->row, fit->col);
            step();
            std::string entry = "piece " + std::to_string(fit->piece);
            for (const auto& e : probe.seen)
                entry += " | " + e;
            for (const auto& s : playsSince(sounds))
                entry += " | sound " + s;
            entry += " | tray";
            for (int i = 0; i < 3; ++i)
                entry += " " + piece(i).CurrentShapeData->assetPath() +
                         (piece(i).IsAnyOfShapeSquareActive() ? "" : "(used)");
            trace.push_back(entry);
        }
        return trace;
    }
};

TEST_F(SavedRuns, AStoppedRunContinuedAfterARestartPlaysOnAsIfItHadNeverStopped) {
    constexpr int kBefore = 6, kAfter = 14;
    const std::vector<std::string> uninterrupted = play(kBefore + kAfter);
    ASSERT_EQ(uninterrupted.size(), static_cast<std::size_t>(kBefore + kAfter))
        << "the run should last long enough to compare";

    restart(); // the same seed: the same first moves
    ASSERT_TRUE(load("Game")) << errors();
    step();
    const std::vector<std::string> first = play(kBefore);
    ASSERT_EQ(first,
              std::vector<std::string>(uninterrupted.begin(), uninterrupted.begin() + kBefore));
    const std::string scoreAtStop = score();
    std::vector<bool> occupied;
    for (int s = 0; s < 81; ++s)
        occupied.push_back(grid().square(static_cast<std::size_t>(s)).SquareOccupied);

    restart(999); // another seed: only what was saved can give the same pieces
    openMenu();
    ASSERT_TRUE(continueShown());
    click("Canvas/Buttons/Continue");
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "Game");
    EXPECT_TRUE(object("RunKeeper").getComponent<quorbel::RunKeeper>()->continued());
    EXPECT_EQ(score(), scoreAtStop);
    for (int s = 0; s < 81; ++s)
        EXPECT_EQ(grid().square(static_cast<std::size_t>(s)).SquareOccupied,
                  occupied[static_cast<std::size_t>(s)])
            << "square " << s;

    const std::vector<std::string> rest = play(kAfter);
    EXPECT_EQ(rest, std::vector<std::string>(uninterrupted.begin() + kBefore, uninterrupted.end()));
    EXPECT_EQ(errors(), "");
}

TEST_F(SavedRuns, EveryMoveIsSavedAndTheMenuOffersToContinue) {
    EXPECT_FALSE(fs::exists(runFile())) << "a fresh run has nothing saved before its first move";
    play(1);
    EXPECT_TRUE(fs::exists(runFile()));
    openMenu();
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(object("Canvas/Buttons/Play").rect()->anchoredPosition(), (engine::Vec2{-165, -110}))
        << "PLAY makes room beside CONTINUE";
}

TEST_F(SavedRuns, WithoutASavedRunTheMenuIsAsItWas) {
    openMenu();
    EXPECT_FALSE(continueShown());
    EXPECT_EQ(object("Canvas/Buttons/Play").rect()->anchoredPosition(), (engine::Vec2{0, -110}));
    EXPECT_EQ(object("Canvas/Buttons/Play").rect()->sizeDelta(), (engine::Vec2{640, 176}));
}

TEST_F(SavedRuns, PlayStartsAFreshRunAndForgetsTheSavedOne) {
    play(2);
    openMenu();
    click("Canvas/Buttons/Play");
    click("RunQuestion/Panel/ConfirmButton"); // the run of 10 points may go
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "Game");
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(grid().occupiedMask().count(), 0);
    EXPECT_FALSE(fs::exists(runFile()));
}

TEST_F(SavedRuns, GameOverForgetsTheRun) {
    play(1);
    ASSERT_TRUE(fs::exists(runFile()));
    clearBoard(); // the nearly full board of a run about to end
    playARunOfTen();
    waitForTheEnd();
    ASSERT_TRUE(object("Popup").activeSelf());
    EXPECT_FALSE(fs::exists(runFile()));
    openMenu();
    EXPECT_FALSE(continueShown());
}

TEST_F(SavedRuns, HomeFromThePauseKeepsTheRunForContinue) {
    play(3);
    const std::string atHome = score();
    click("PauseControls/PauseButton");
    click("PauseMenu/Panel/HomeButton");
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "MainMenu");
    click("Canvas/Buttons/Continue");
    step(2);
    EXPECT_EQ(score(), atHome);
}

TEST_F(SavedRuns, ASaveTheDiskRefusedLandsWhenTheGameGoesToTheBackgroundOrCloses) {
    testing_support::WriteFaults faults;
    faults.fail(ENOSPC);
    play(2);
    EXPECT_FALSE(fs::exists(runFile()));
    const std::string e = errors();
    const auto first = e.find("saved run: cannot write");
    EXPECT_NE(first, std::string::npos) << e;
    EXPECT_EQ(e.find("saved run:", first + 1), std::string::npos) << "said once: " << e;
    faults.heal();
    engine().wentToBackground.raise();
    ASSERT_TRUE(fs::exists(runFile()));
    const std::string atBackground = testing_support::readBytes(runFile());

    faults.fail(ENOSPC);
    play(1);
    faults.heal();
    restart(); // the engine ends with the move still owed
    EXPECT_NE(testing_support::readBytes(runFile()), atBackground);
    openMenu();
    EXPECT_TRUE(continueShown());
}

struct Damage {
    const char* name;
    const char* content;
};

class DamagedRunFiles : public SavedRuns, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRunFiles, AreSetAsideAndTheMenuOffersNoContinue) {
    testing_support::writeBytes(runFile(), GetParam().content);
    openMenu();
    EXPECT_FALSE(continueShown());
    EXPECT_FALSE(fs::exists(runFile()));
    EXPECT_TRUE(fs::exists(dataDir() / "run.json.damaged-1"));
    const std::string e = errors();
    EXPECT_NE(e.find("saved run: file"), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedRunFiles,
    ::testing::Values(Damage{"Empty", ""}, Damage{"NotJson", "{\"format\": \"quorbel-run\""},
                      Damage{"OtherFormat", "{\"format\": \"prefs\", \"version\": 1}"},
                      Damage{"NoBoard", "{\"format\": \"quorbel-run\", \"version\": 1, "
                                        "\"score\": 5, \"newBest\": false}"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SavedRuns, ARunThatDoesNotFitTheTrayIsSetAsideAndAFreshRunStarts) {
    play(2);
    std::string text = testing_support::readBytes(runFile());
    const std::string shape = piece(0).CurrentShapeData->assetPath();
    text.replace(text.find(shape), shape.size(), "data/shapes/none.asset.json");
    testing_support::writeBytes(runFile(), text);
    openMenu();
    ASSERT_TRUE(continueShown()) << "the file reads as a run";
    click("Canvas/Buttons/Continue");
    step(2);
    EXPECT_EQ(score(), "0");
    EXPECT_TRUE(fs::exists(dataDir() / "run.json.damaged-1"));
    EXPECT_NE(errors().find("does not fit"), std::string::npos) << errors();
}

} // namespace

namespace {

// Run files that read well but hold what no game reaches, or a run that cannot go on:
// each is either set aside with one line, as a damaged file is, or played on to a normal
// game over. The runs start from a nearly full board (two free squares in every line)
// with two single cells and a 3 by 3 square in the tray: two moves, then nothing fits.
enum class Outcome { SetAside, EndsAtOnce, PlaysOn };

struct Unplayable {
    const char* name;
    void (*change)(nlohmann::json& run);
    Outcome outcome;
};

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

class UnplayableRunFiles : public SavedRuns, public ::testing::WithParamInterface<Unplayable> {
public:
    /// The run of a nearly full board, as the keeper captures it, changed by the case.
    std::string runText() {
        occupyAllButTwoPerLine();
        deal(0, "single");
        deal(1, "single");
        deal(2, "square-3");
        nlohmann::json doc = nlohmann::json::parse(
            quorbel::encodeRun(object("RunKeeper").getComponent<quorbel::RunKeeper>()->capture()));
        GetParam().change(doc);
        return doc.dump();
    }
    void expectFinitePieces() {
        for (int i = 0; i < 3; ++i) {
            const engine::Vec3 at = piece(i).gameObject().position();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
                << "piece " << i;
        }
    }
};

TEST_P(UnplayableRunFiles, AreSetAsideOrPlayedOnToANormalGameOver) {
    testing_support::writeBytes(runFile(), runText());
    openMenu();
    if (continueShown()) {
        click("Canvas/Buttons/Continue");
        step(2);
        ASSERT_EQ(engine().activeSceneName(), "Game");
    }
    const std::string e = errors();
    if (GetParam().outcome == Outcome::SetAside) {
        EXPECT_TRUE(fs::exists(dataDir() / "run.json.damaged-1"));
        EXPECT_NE(e.find("saved run: file"), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_FALSE(engine().activeSceneName() == "Game" &&
                     object("RunKeeper").getComponent<quorbel::RunKeeper>()->continued());
        return;
    }
    ASSERT_EQ(engine().activeSceneName(), "Game");
    ASSERT_TRUE(object("RunKeeper").getComponent<quorbel::RunKeeper>()->continued());
    expectFinitePieces();
    for (int moves = 0; GetParam().outcome == Outcome::PlaysOn && moves < 10; ++moves) {
        const auto fit = firstFit();
        if (!fit) break;
        drop(fit->piece, fit->row, fit->col);
        step();
        expectFinitePieces();
        if (!fs::exists(runFile())) continue;
        // What the game saves, the next CONTINUE takes up again.
        const quorbel::DecodedRun saved = quorbel::decodeRun(testing_support::readBytes(runFile()));
        EXPECT_TRUE(saved.run) << saved.damage;
    }
    waitForTheEnd();
    EXPECT_TRUE(object("Popup").activeSelf()) << "the run ends as any run does";
    EXPECT_FALSE(fs::exists(runFile()));
    EXPECT_GE(std::stoll(score()), 0);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , UnplayableRunFiles,
    ::testing::Values(
        Unplayable{"TheNearlyFullBoardItself", [](nlohmann::json&) {}, Outcome::PlaysOn},
        Unplayable{"ScoreAtTheIntegersLimit",
                   [](nlohmann::json& r) {
                       r["score"] = kMaxInt - 3;
                       r["theme"]["threshold"] = kMaxInt;
                   },
                   Outcome::PlaysOn},
        Unplayable{"NothingInTheTrayFits",
                   [](nlohmann::json& r) {
                       for (auto& p : r["pieces"])
                           p["shape"] = "data/shapes/square-3.asset.json";
                   },
                   Outcome::EndsAtOnce},
        Unplayable{"EveryPieceUsed",
                   [](nlohmann::json& r) {
                       for (auto& p : r["pieces"])
                           p["shown"] = false;
                   },
                   Outcome::SetAside},
        Unplayable{"AFullBoard",
                   [](nlohmann::json& r) {
                       for (auto& s : r["board"])
                           s = "Red";
                   },
                   Outcome::SetAside},
        Unplayable{"ACompleteRow",
                   [](nlohmann::json& r) {
                       for (int s = 0; s < 9; ++s)
                           r["board"][static_cast<std::size_t>(s)] = "Blue";
                   },
                   Outcome::SetAside},
        Unplayable{"AnchorsBeyondTheCanvas",
                   [](nlohmann::json& r) {
                       r["pieces"][0]["anchorMin"] = {3e38, 3e38};
                       r["pieces"][0]["anchorMax"] = {3e38, 3e38};
                   },
                   Outcome::SetAside},
        Unplayable{"PivotBeyondTheCanvas",
                   [](nlohmann::json& r) {
                       r["pieces"][1]["pivot"] = {-3e38, 0.5};
                   },
                   Outcome::SetAside},
        Unplayable{"PositionBeyondTheCanvas",
                   [](nlohmann::json& r) {
                       r["pieces"][2]["position"] = {3e38, -3e38, 0};
                   },
                   Outcome::SetAside},
        Unplayable{"AThresholdNoScoreReaches",
                   [](nlohmann::json& r) { r["theme"]["threshold"] = kMaxInt; }, Outcome::SetAside},
        Unplayable{"PlacingInNoColour", [](nlohmann::json& r) { r["placeColor"] = "NotSet"; },
                   Outcome::SetAside}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
