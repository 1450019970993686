// Headless replays from the command line: reproducible traces, scripted play, errors.
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/shell_quoted.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::TempFolder;

// Runs the built program as a child process through the shell and judges it by exit status,
// standard output and standard error alone. The fixture writes each script into a temporary folder
// and gives each replay a numbered data folder, so nothing one run saves can reach the next. A
// trace comes back on standard output, where tests either compare it as raw text or split it into
// JSON values and walk them in order. Other tests call the runner directly, to drive the
// autoplayer and to list the saves that a replay left behind.
struct Outcome {
    int status = -1;
    std::string out; ///< standard output
    std::string err; ///< standard error
};

Outcome quorbel(const std::string& args, const TempFolder& scratch) {
    const auto errFile = scratch.path() / "stderr.txt";
    const std::string command = testing_support::shellQuoted(QUORBEL_BINARY) + " " + args + " 2>" +
                                testing_support::shellQuoted(errFile.string());
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = testing_support::readBytes(errFile);
    return run;
}

// Expects one JSON value on each line. A final newline adds no extra entry and an empty trace
// gives an empty vector, but a blank or malformed line makes parse throw, which fails the test.
std::vector<nlohmann::json> lines(const std::string& trace) {
    std::vector<nlohmann::json> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

class Replay : public ::testing::Test {
protected:
    TempFolder scratch;
    std::string script(const std::string& text) {
        // Numbering from script1.txt lets one test hold several scripts at once without
        // overwriting the earlier ones.
        const auto file = scratch.path() / ("script" + std::to_string(++scripts_) + ".txt");
        testing_support::writeBytes(file, text);
        return file.string();
    }
    /// A replay of the puzzle scene in a data folder of its own, its trace on standard
    /// output.
    Outcome replay(const std::string& scriptFile, int seed) {
        // The counter is shared with replayAsWritten, so a test that mixes both helpers still gets
        // a new folder for each run.
        const auto data = scratch.path() / ("data" + std::to_string(++runs_));
        return quorbel("--seed " + std::to_string(seed) + " --data-dir " + data.string() +
                           " replay " + scriptFile + " --scene Game --trace -",
                       scratch);
    }
    /// A replay with nothing but a data folder of its own on the command line.
    Outcome replayAsWritten(const std::string& scriptFile) {
        const auto data = scratch.path() / ("data" + std::to_string(++runs_));
        return quorbel("--data-dir " + data.string() + " replay " + scriptFile + " --trace -",
                       scratch);
    }
    int scripts_ = 0, runs_ = 0;
};

// Has no seed, scene or screen line, so tests can put such head lines in front of it. The closing
// snapshot makes the state after the drag the last line of the trace.
constexpr const char* kTurn = "frames 2\n"
                              "drag -340 -720 0 -600 6\n"
                              "frames 5\n"
                              "snapshot\n";

TEST_F(Replay, TheSameScriptAndSeedGiveTheSameTraceToTheByte) {
    const std::string file = script(kTurn);
    const Outcome a = replay(file, 7), b = replay(file, 7);
    ASSERT_EQ(a.status, 0) << a.err;
    // Without this, two runs that both printed nothing would pass as equal.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST_F(Replay, TheScriptsHeadGivesTheSeedAndTheSceneAndTheCommandLineGoesFirst) {
    const Outcome given = replay(script(kTurn), 7);
    ASSERT_EQ(given.status, 0) << given.err;
    const Outcome headed = replayAsWritten(script(std::string("seed 7\nscene Game\n") + kTurn));
    ASSERT_EQ(headed.status, 0) << headed.err;
    EXPECT_EQ(headed.out, given.out);

    const Outcome other = replay(script(kTurn), 8);
    // Seed and scene in the script both differ from the command line. Matching the plain run with
    // seed 8 shows that both were overruled.
    const Outcome overridden = replay(script(std::string("seed 7\nscene MainMenu\n") + kTurn), 8);
    ASSERT_EQ(overridden.status, 0) << overridden.err;
    EXPECT_EQ(overridden.out, other.out);
    // Seeds 7 and 8 must give different traces, or the equality above would prove nothing about
    // which seed was used.
    EXPECT_NE(overridden.out, given.out);
}

TEST_F(Replay, AScreenOfItsOwnAndCommandsSharingAFrame) {
    // On a screen half the default size the same canvas points make the same turn; a
    // press, its moves and its release before one frame drag the piece too.
    const Outcome plain = replay(script(kTurn), 5);
    const Outcome small = replay(script("screen 540 960\n" + std::string(kTurn)), 5);
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.out, plain.out);

    const Outcome flick = replay(
        script("frames 2\npress -340 -720; move -340 -650; move -340 -600; release -340 -600\n"
               "frames 5\nsnapshot\n"),
        5);
    ASSERT_EQ(flick.status, 0) << flick.err;
    const auto trace = lines(flick.out);
    std::vector<std::uint64_t> dragSounds;
    for (const auto& line : trace)
        if (line["type"] == "sound" && line["clip"] == "dragSquareSfx")
            dragSounds.push_back(line["frame"]);
    // Two frames pass first, so the press lands in frame 3. Comparing the whole list also shows
    // that the piece was picked up just once.
    EXPECT_EQ(dragSounds, std::vector<std::uint64_t>({3})) << "picked up at the line's frame";
}

TEST_F(Replay, APieceTwoColumnsWideLetGoInTheBoardsMiddleColumnIsPlaced) {
    // Its cells land on the lines between the columns; seed 4 deals such a piece in the
    // middle of the tray.
    const Outcome dealt = replay(script("frames 1\nsnapshot\n"), 4);
    ASSERT_EQ(dealt.status, 0) << dealt.err;
    const nlohmann::json middle = lines(dealt.out).back()["scene"]["pieces"][1];
    ASSERT_EQ(middle["shape"][0].get<std::string>().size() % 2, 0u) << middle.dump();

    const Outcome run = replay(script("frames 1\ndrag 0 -720 0 -200 3\nframes 2\nsnapshot\n"), 4);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trace = lines(run.out);
    std::vector<std::string> events;
    for (const auto& line : trace)
        if (line["type"] == "event") events.push_back(line["name"]);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "CheckIfShapeCanBePlaced");
    EXPECT_EQ(events[1], "SetShapeInactive");
    EXPECT_EQ(events[2], "AddScores");
    int occupied = 0, cells = 0;
    for (const auto& square : trace.back()["scene"]["squares"])
        occupied += square["occupied"].get<bool>() ? 1 : 0;
    for (const auto& row : middle["shape"])
        for (char c : row.get<std::string>())
            cells += c == '#' ? 1 : 0;
    EXPECT_EQ(occupied, cells);
}

TEST_F(Replay, AnotherSeedDealsOtherPieces) {
    const std::string file = script("frames 1\nsnapshot\n");
    std::set<std::string> deals;
    for (int seed : {1, 2, 3, 4}) {
        const Outcome run = replay(file, seed);
        ASSERT_EQ(run.status, 0) << run.err;
        // The snapshot is the script's last command and so the trace's last line. Equal deals dump
        // to equal text and merge in the set.
        deals.insert(lines(run.out).back()["scene"]["pieces"].dump());
    }
    // Two different deals among four seeds are enough, since some seeds may deal alike by chance.
    EXPECT_GT(deals.size(), 1u);
}

TEST_F(Replay, TheTraceTellsWhatTheTurnDid) {
    const Outcome run = replay(script(kTurn), 5);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trace = lines(run.out);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["type"], "scene");
    EXPECT_EQ(trace.front()["name"], "Game");
    std::vector<std::string> kinds;
    std::uint64_t lastFrame = 0;
    for (const auto& line : trace) {
        // Equal frame numbers are allowed because one frame can write several lines.
        EXPECT_GE(line["frame"].get<std::uint64_t>(), lastFrame) << "lines come in frame order";
        lastFrame = line["frame"];
        if (line["type"] == "event") kinds.push_back("event " + line["name"].get<std::string>());
        if (line["type"] == "sound") kinds.push_back("sound " + line["clip"].get<std::string>());
    }
    const auto has = [&](const std::string& k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    EXPECT_TRUE(has("event CheckIfShapeCanBePlaced"));
    EXPECT_TRUE(has("sound dragSquareSfx"));
    EXPECT_TRUE(has("sound music"));
    const auto& snap = trace.back();
    EXPECT_EQ(snap["type"], "snapshot");
    EXPECT_EQ(snap["scene"]["squares"].size(), 81u);
    EXPECT_EQ(snap["scene"]["pieces"].size(), 3u);
}

TEST_F(Replay, ScriptErrorsStopWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", ":2: unknown command 'jump'"},
        {"frames 1\nclick Canvas/Nowhere\n", ":2: no shown object at 'Canvas/Nowhere'"},
    };
    for (const Case& c : cases) {
        const std::string file = script(c.text);
        const Outcome run = replay(file, 1);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(file + c.says), std::string::npos) << run.err;
    }
    const Outcome missing = replay((scratch.path() / "absent.txt").string(), 1);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no script file"), std::string::npos) << missing.err;
}

TEST_F(Replay, TheAutoplayerPlaysWholeGamesAndSaysHowItWent) {
    const Outcome run = quorbel(
        "--seed 3 --data-dir " + (scratch.path() / "auto").string() + " autoplay 3", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("autoplay: 3 games, ", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("refused"), std::string::npos) << "every drop it makes is placed";
    EXPECT_EQ(run.out.find("unfinished"), std::string::npos) << "every game ends by game over";
    EXPECT_NE(run.out.find("mean score"), std::string::npos);
}

TEST_F(Replay, AWholeRunToGameOverThroughTheCommandLineOnly) {
    // The autoplayer plays one game and writes it as a script; the script, with a
    // press of the collect button at the end, replays the game in a data folder of its own.
    const auto recorded = scratch.path() / "game.txt";
    const Outcome played = quorbel("--seed 4 --data-dir " + (scratch.path() / "a").string() +
                                       " autoplay 1 --record " + recorded.string(),
                                   scratch);
    ASSERT_EQ(played.status, 0) << played.err;
    std::string text = testing_support::readBytes(recorded);
    text += "frames 3\nclick Popup/Panel/CollectButton\nframes 70\n";
    testing_support::writeBytes(recorded, text);
    const auto data = scratch.path() / "b";
    // The script names its seed and scene: the command line needs neither.
    const Outcome run = quorbel(
        "--data-dir " + data.string() + " replay " + recorded.string() + " --trace -", scratch);
    ASSERT_EQ(run.status, 0) << run.err;

    int total = 0, moves = 0, gameOvers = 0, bestSaves = 0;
    bool praise = false, bonus = false, overSeen = false;
    std::optional<int> payout;
    for (const auto& line : lines(run.out)) {
        const std::string type = line["type"];
        const std::string name = line.value("name", "");
        if (type == "event" && name == "CheckIfShapeCanBePlaced") praise = bonus = false;
        if (type == "event" && name == "ShowCongratulationWrittings") praise = true;
        if (type == "event" && name == "ShowBonusScreen") bonus = true;
        if (type == "event" && name == "MoveShapeToStartPosition")
            ADD_FAILURE() << "a refused drop";
        if (type == "event" && name == "AddScores") {
            const int points = line["args"][0];
            ++moves;
            total += points;
            // 5 for the placement, 20 a line, 50 for a colour bonus.
            ASSERT_EQ((points - 5) % 10, 0) << points;
            EXPECT_EQ(praise, points - 5 - (bonus ? 50 : 0) >= 40) << points;
            EXPECT_EQ(bonus, (points - 5) % 20 == 10) << points;
            EXPECT_FALSE(overSeen) << "no move after the game is over";
        }
        if (type == "event" && name == "GameOver") ++gameOvers, overSeen = true;
        if (type == "file" && line["path"] == "saves/bsdat.dat") ++bestSaves;
        if (type == "pref" && line["key"] == "ScoreCa" && overSeen) payout = line["value"];
    }
    EXPECT_GT(moves, 10);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_GT(bestSaves, 0);
    ASSERT_TRUE(payout) << "the collect button paid into the wallet";
    EXPECT_EQ(*payout, total / 3);
    const Outcome saves = quorbel("--data-dir " + data.string() + " saves", scratch);
    EXPECT_NE(saves.out.find("Best score: " + std::to_string(total) + "\n"), std::string::npos)
        << saves.out;
    EXPECT_NE(played.out.find("1 games, " + std::to_string(moves) + " moves"), std::string::npos)
        << "the replay made the same moves: " << played.out;
}

} // namespace
