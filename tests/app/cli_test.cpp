// The command line: parsing, and what the program answers to good and bad input.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli.hpp"
#include "app/daily_command.hpp"
#include "game/menus/DailyRecord.hpp"
#include "support/shell_quoted.hpp"
#include "support/temp_folder.hpp"

namespace quorbel::app {
namespace {

using Kind = CommandLine::Kind;

TEST(CommandLine, GoodInput) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
    };
    const Case cases[] = {
        {{}, Kind::Play},
        {{"--dev"}, Kind::Play},
        {{"--help"}, Kind::Help},
        {{"run", "Game", "--help"}, Kind::Help},
        {{"--version"}, Kind::Version},
        {{"run", "Game"}, Kind::Run},
        {{"saves"}, Kind::Saves},
        {{"reminders", "--data-dir", "/tmp/x"}, Kind::Reminders},
        {{"--seed", "42", "run", "Game", "--frames", "5", "--data-dir", "/tmp/x"}, Kind::Run},
        {{"--scene", "Game", "--renderer", "software", "--frames", "3", "--print-startup"},
         Kind::Play},
        {{"screenshot", "out.PNG"}, Kind::Screenshot},
        {{"screenshot", "a.png", "--scene", "Game", "--scale", "2", "--frames", "4"},
         Kind::Screenshot},
        {{"--record", "s.txt"}, Kind::Play},
        {{"--trace", "-"}, Kind::Play},
        {{"autoplay", "1", "--record", "s.txt"}, Kind::Autoplay},
        {{"replay", "s.txt", "--trace", "-"}, Kind::Replay},
        {{"export", "p.json"}, Kind::Export},
        {{"import", "p.json", "--yes", "--accept-loss"}, Kind::Import},
    };
    for (const Case& c : cases) {
        const ParseOutcome out = parseCommandLine(c.args);
        ASSERT_TRUE(out.commandLine) << out.error;
        EXPECT_EQ(out.commandLine->kind, c.kind);
    }
    const auto full = parseCommandLine(
        {"--seed", "42", "run", "Game", "--frames", "5", "--data-dir", "/tmp/x", "--dev"});
    ASSERT_TRUE(full.commandLine);
    EXPECT_EQ(full.commandLine->global.seed, 42u);
    EXPECT_TRUE(full.commandLine->global.dev);
    EXPECT_EQ(full.commandLine->global.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(full.commandLine->run.scene, "Game");
    EXPECT_EQ(full.commandLine->run.frames, 5);

    const auto import = parseCommandLine({"import", "p.json", "--yes"});
    ASSERT_TRUE(import.commandLine);
    EXPECT_EQ(import.commandLine->progressFile.file, "p.json");
    EXPECT_TRUE(import.commandLine->progressFile.yes);
    EXPECT_FALSE(import.commandLine->progressFile.acceptLoss);

    const auto play = parseCommandLine(
        {"--scene", "Game", "--renderer", "software", "--frames", "3", "--print-startup"});
    ASSERT_TRUE(play.commandLine);
    EXPECT_EQ(play.commandLine->play.scene, "Game");
    EXPECT_EQ(play.commandLine->play.renderer, RendererChoice::Software);
    EXPECT_EQ(play.commandLine->play.frames, 3);
    EXPECT_TRUE(play.commandLine->play.printStartup);
    const auto recording = parseCommandLine({"--seed", "3", "--record", "s.txt", "--trace",
                                             "t.jsonl", "--scene", "Game", "--frames", "10"});
    ASSERT_TRUE(recording.commandLine) << recording.error;
    EXPECT_EQ(recording.commandLine->play.record, "s.txt");
    EXPECT_EQ(recording.commandLine->play.trace, "t.jsonl");
    EXPECT_EQ(recording.commandLine->play.scene, "Game");
    EXPECT_EQ(recording.commandLine->global.seed, 3u);
    EXPECT_FALSE(recording.commandLine->autoplay.record) << "the window's, not autoplay's";
    EXPECT_FALSE(recording.commandLine->replay.trace);
    const auto autoplayRecord = parseCommandLine({"autoplay", "1", "--record", "a.txt"});
    ASSERT_TRUE(autoplayRecord.commandLine);
    EXPECT_EQ(autoplayRecord.commandLine->autoplay.record, "a.txt");
    EXPECT_FALSE(autoplayRecord.commandLine->play.record);
    const auto plain = parseCommandLine({});
    ASSERT_TRUE(plain.commandLine);
    EXPECT_EQ(plain.commandLine->play.renderer, RendererChoice::Automatic);
    EXPECT_FALSE(plain.commandLine->play.frames);
    EXPECT_FALSE(plain.commandLine->play.record);
    EXPECT_FALSE(plain.commandLine->play.trace);

    const auto shot = parseCommandLine({"screenshot", "a.png", "--scene", "Game", "--scale", "2"});
    ASSERT_TRUE(shot.commandLine);
    EXPECT_EQ(shot.commandLine->screenshot.file, std::filesystem::path("a.png"));
    EXPECT_EQ(shot.commandLine->screenshot.scene, "Game");
    EXPECT_EQ(shot.commandLine->screenshot.scale, 2);
    EXPECT_EQ(shot.commandLine->screenshot.frames, 30);
    EXPECT_EQ(shot.commandLine->screenshot.script, "");
    const auto scripted = parseCommandLine({"screenshot", "a.png", "--script", "aim.txt"});
    ASSERT_TRUE(scripted.commandLine);
    EXPECT_EQ(scripted.commandLine->screenshot.script, "aim.txt");
}

TEST(CommandLine, TheDailyPuzzleIsAWindowSessionOnItsCalendarAndDay) {
    const auto parsed = parseCommandLine({"--data-dir", "/tmp/d", "daily", "--replay", "day.txt",
                                          "--date", "2027-01-04", "--frames", "9"});
    ASSERT_TRUE(parsed.commandLine) << parsed.error;
    EXPECT_EQ(parsed.commandLine->kind, CommandLine::Kind::Daily);
    const CommandLine play = dailyAsWindowSession(*parsed.commandLine);
    EXPECT_EQ(play.kind, CommandLine::Kind::Play);
    EXPECT_EQ(play.play.scene, "Daily");
    EXPECT_EQ(play.play.record, "day.txt");
    EXPECT_EQ(play.play.dailyDate, "2027-01-04");
    EXPECT_EQ(play.play.frames, 9);
    // Without a date, the player's local date today.
    const auto today = parseCommandLine({"daily"});
    ASSERT_TRUE(today.commandLine);
    const CommandLine todays = dailyAsWindowSession(*today.commandLine);
    ASSERT_TRUE(todays.play.dailyDate);
    EXPECT_TRUE(quorbel::daily::parseDate(*todays.play.dailyDate));
    EXPECT_FALSE(todays.play.record);
    // Other commands pass through as they are.
    const auto run = parseCommandLine({"run", "Game"});
    EXPECT_EQ(dailyAsWindowSession(*run.commandLine).kind, CommandLine::Kind::Run);
}

TEST(CommandLine, BadInputGetsOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"fly"}, "unknown command 'fly'"},
        {{"run"}, "run needs the name of a scene"},
        {{"export"}, "export needs the name of a progress file"},
        {{"import", "--yes"}, "import needs the name of a progress file"},
        {{"export", "p.json", "--yes"}, "unknown option '--yes'"},
        {{"import", "a.json", "b.json"}, "unexpected argument 'b.json'"},
        {{"daily", "--date", "2027-13-01"}, "--date needs a day as YYYY-MM-DD, not '2027-13-01'"},
        {{"daily", "--date"}, "--date needs a day"},
        {{"daily", "--replay"}, "--replay needs a file for the script"},
        {{"daily", "Extra"}, "unexpected argument 'Extra'"},
        {{"run", "Game", "--date", "2027-01-04"}, "unknown option '--date'"},
        {{"run", "Game", "Extra"}, "unexpected argument 'Extra'"},
        {{"reminders", "Extra"}, "unexpected argument 'Extra'"},
        {{"reminders", "--frames", "3"}, "unknown option '--frames'"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "-3"}, "--seed needs"},
        {{"--seed", "12abc"}, "--seed needs"},
        {{"run", "Game", "--frames", "0"}, "--frames needs"},
        {{"run", "Game", "--frames"}, "--frames needs"},
        {{"--frames", "3", "run", "Game"}, "give the command's options after it"},
        {{"--renderer", "vulkan"}, "--renderer needs accelerated or software"},
        {{"--renderer"}, "--renderer needs"},
        {{"--scene"}, "--scene needs"},
        {{"run", "Game", "--scene", "Game"}, "unknown option '--scene'"},
        {{"run", "Game", "--print-startup"}, "unknown option '--print-startup'"},
        {{"screenshot"}, "screenshot needs the name of a .png file"},
        {{"screenshot", "shot.jpg"}, "PNG files"},
        {{"screenshot", "a.png", "--scale", "3"}, "--scale needs 1 or 2"},
        {{"screenshot", "a.png", "--script"}, "--script needs an input script"},
        {{"replay", "s.txt", "--script", "t.txt"}, "unknown option '--script'"},
        {{"screenshot", "a.png", "b.png"}, "unexpected argument 'b.png'"},
        {{"--scale", "2"}, "unknown option '--scale'"},
        {{"saves", "--frames", "2"}, "unknown option '--frames'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--record"}, "--record needs a file for the script"},
        {{"--record", ""}, "--record needs a file for the script"},
        {{"--trace"}, "--trace needs a file, or - for standard output"},
        {{"autoplay", "1", "--record"}, "--record needs a file"},
        {{"run", "Game", "--record", "s.txt"}, "--record is not an option of run"},
        {{"replay", "s.txt", "--record", "r.txt"}, "--record is not an option of replay"},
        {{"saves", "--record", "s.txt"}, "--record is not an option of saves"},
        {{"screenshot", "a.png", "--trace", "t"}, "--trace is not an option of screenshot"},
        {{"autoplay", "1", "--trace", "t"}, "--trace is not an option of autoplay"},
        {{"--record", "s.txt", "replay", "x.txt"}, "give the command's options after it"},
        {{"--trace", "t", "run", "Game"}, "give the command's options after it"},
        // An empty name is refused where it stands, not taken for a scene or a file.
        {{"run", ""}, "an empty argument"},
        {{"replay", "", "--trace", "-"}, "an empty argument"},
        {{"autoplay", ""}, "an empty argument"},
        {{"reminders", ""}, "an empty argument"},
    };
    for (const Case& c : cases) {
        const ParseOutcome out = parseCommandLine(c.args);
        EXPECT_FALSE(out.commandLine);
        EXPECT_NE(out.error.find(c.says), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find('\n'), std::string::npos);
    }
}

// What a run left behind: the exit code, or -1 if the pipe could not be opened or the program did
// not exit by itself, and its combined output.
struct Outcome {
    int status;
    std::string output;
};

// Runs the real program with its output and errors captured together.
Outcome runQuorbel(const std::string& args) {
    const std::string command = testing_support::shellQuoted(QUORBEL_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// GoogleTest builds a new fixture object for each test, so the tests do not share a data folder.
class Program : public ::testing::Test {
protected:
    testing_support::TempFolder data;
    // The path goes in without quotes, so it must hold no spaces or other characters the shell
    // treats specially.
    std::string dataDir() { return "--data-dir " + data.path().string(); }
};

TEST_F(Program, ExitStatusAndMessages) {
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    testing_support::writeBytes(data.path() / "a-file", "x");
    // The last two rows are compiled in only with QUORBEL_HAVE_SDL. They use no command word and
    // name files in a folder that is not expected to exist.
    const Case cases[] = {
        {"--help", 0, "usage: quorbel"},
        {"--version", 0, "quorbel "},
        {dataDir() + " run Game --frames 3", 0, "ran 3 frames of \"Game\""},
        {"reminders " + dataDir(), 0, "Pending reminders: none scheduled yet"},
        {dataDir() + " run Nowhere", 2, "quorbel: no scene 'Nowhere' in the build list"},
        {"--wat", 2, "quorbel: unknown option '--wat'"},
        {"--data-dir " + (data.path() / "a-file").string() + " run Game", 2, "is not a folder"},
        {"--assets /nonexistent/assets run Game", 2, "no assets folder"},
        {dataDir() + " run Game --record s.txt", 2, "quorbel: --record is not an option of run"},
        {dataDir() + " --record", 2, "quorbel: --record needs a file for the script"},
#ifdef QUORBEL_HAVE_SDL
        {dataDir() + " --frames 1 --record /nonexistent/folder/s.txt", 2,
         "quorbel: cannot write the script to /nonexistent/folder/s.txt"},
        {dataDir() + " --frames 1 --trace /nonexistent/folder/t.jsonl", 2,
         "quorbel: cannot write the trace to /nonexistent/folder/t.jsonl"},
#endif
    };
    for (const Case& c : cases) {
        const Outcome out = runQuorbel(c.args);
        EXPECT_EQ(out.status, c.status) << c.args << "\n" << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << c.args << "\n" << out.output;
        // The first line break must also be the last character, which means exactly one line.
        // Successful runs are exempt, since their output may be longer. Empty output would pass
        // this comparison, both sides being npos, but fails the text check above.
        if (c.status == 2) {
            EXPECT_EQ(out.output.find('\n'), out.output.size() - 1) << out.output;
        }
    }
}

// Whatever is wrong with the command line, the program says it in one line and ends with
// status 2, before it starts anything (no signal, no window, nothing written).
TEST_F(Program, BadInputIsOneLineAndStatusTwo) {
    // Both are kept as strings to be joined into command lines. script.txt holds a valid one-line
    // script, so the replay rows that use it are refused for the scene or the data folder and not
    // for the script.
    const std::string file = (data.path() / "a-file").string();
    testing_support::writeBytes(file, "x");
    testing_support::writeBytes(data.path() / "script.txt", "frames 1\n");
    const std::string script = (data.path() / "script.txt").string();
    struct Case {
        std::string args;
        std::string says;
    };
    // A vector, since a row may be added below. 18446744073709551616 is 2 to the power 64, one
    // above the largest 64-bit unsigned seed. For a path below a file, the message must name the
    // file itself.
    std::vector<Case> cases = {
        // unknown options and commands
        {"-x", "unknown option '-x'"},
        {"--", "unknown option '--'"},
        {"run Game --wat", "unknown option '--wat'"},
        {"fly", "unknown command 'fly'"},
        // missing values
        {"--seed", "--seed needs"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--assets", "--assets needs a folder"},
        {"run", "run needs the name of a scene"},
        {"run Game --frames", "--frames needs"},
        {"autoplay", "autoplay needs a number of games"},
        {"screenshot", "screenshot needs the name of a .png file"},
        {"replay", "replay needs"},
        // numbers: negative, too large, junk
        {"--seed -1", "--seed needs"},
        {"--seed 18446744073709551616", "--seed needs"},
        {"--seed 1e3", "--seed needs"},
        {dataDir() + " run Game --frames -1", "--frames needs"},
        {dataDir() + " run Game --frames 99999999999", "--frames needs"},
        {dataDir() + " run Game --frames 3x", "--frames needs"},
        {"autoplay 0", "autoplay needs a number of games"},
        {"autoplay 100001", "autoplay needs a number of games"},
        {"screenshot a.png --scale 0", "--scale needs 1 or 2"},
        // extra arguments
        {"run Game Extra", "unexpected argument 'Extra'"},
        {"saves Extra", "unexpected argument 'Extra'"},
        // scenes that are not in the build list
        {dataDir() + " --scene Nowhere", "no scene 'Nowhere' in the build list"},
        {dataDir() + " run ''", "an empty argument"},
        {dataDir() + " run ../scenes/Game", "no scene '../scenes/Game' in the build list"},
        {dataDir() + " autoplay 1 --scene Nowhere", "no scene 'Nowhere' in the build list"},
        {dataDir() + " replay " + script + " --scene Nowhere", "no scene 'Nowhere'"},
        {dataDir() + " replay " + file + ".missing", "no script file"},
        // a data folder that is a file, or lies under one, for every command
        {"--data-dir " + file, "is not a folder"},
        {"--data-dir " + file + " saves", "is not a folder"},
        {"--data-dir " + file + " reminders", "is not a folder"},
        {"--data-dir " + file + " autoplay 1", "is not a folder"},
        {"--data-dir " + file + " replay " + script, "is not a folder"},
        {"--data-dir " + file + " screenshot a.png", "is not a folder"},
        {"--data-dir " + file + "/below run Game", file + " is not a folder"},
    };
#ifdef QUORBEL_HAVE_SDL // without the backend a screenshot is refused before its scene
    // The file name is a good one, so the scene is the one thing left to refuse.
    cases.push_back(
        {dataDir() + " screenshot a.png --scene Nowhere", "no scene 'Nowhere' in the build list"});
#endif
    for (const Case& c : cases) {
        const Outcome out = runQuorbel(c.args);
        EXPECT_EQ(out.status, 2) << c.args << "\n" << out.output;
        // The prefix has to be the very first output: a log line or a usage text before it would
        // fail the row.
        EXPECT_TRUE(out.output.starts_with("quorbel: ")) << c.args << "\n" << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << c.args << "\n" << out.output;
        EXPECT_EQ(out.output.find('\n'), out.output.size() - 1) << c.args << "\n" << out.output;
    }
    // The two entries are a-file and script.txt, written above. The check comes after all rows, so
    // a file left in the data folder by one of the runs shows up here.
    EXPECT_EQ(testing_support::snapshot(data.path()).size(), 2u) << "nothing was written";
}

} // namespace
} // namespace quorbel::app
