// The command line: parsing, and what the program answers to good and bad input.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "app/cli.hpp"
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

    const auto play = parseCommandLine(
        {"--scene", "Game", "--renderer", "software", "--frames", "3", "--print-startup"});
    ASSERT_TRUE(play.commandLine);
    EXPECT_EQ(play.commandLine->play.scene, "Game");
    EXPECT_EQ(play.commandLine->play.renderer, RendererChoice::Software);
    EXPECT_EQ(play.commandLine->play.frames, 3);
    EXPECT_TRUE(play.commandLine->play.printStartup);
    const auto plain = parseCommandLine({});
    ASSERT_TRUE(plain.commandLine);
    EXPECT_EQ(plain.commandLine->play.renderer, RendererChoice::Accelerated);
    EXPECT_FALSE(plain.commandLine->play.frames);

    const auto shot = parseCommandLine({"screenshot", "a.png", "--scene", "Game", "--scale", "2"});
    ASSERT_TRUE(shot.commandLine);
    EXPECT_EQ(shot.commandLine->screenshot.file, std::filesystem::path("a.png"));
    EXPECT_EQ(shot.commandLine->screenshot.scene, "Game");
    EXPECT_EQ(shot.commandLine->screenshot.scale, 2);
    EXPECT_EQ(shot.commandLine->screenshot.frames, 30);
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
        {{"screenshot", "a.png", "b.png"}, "unexpected argument 'b.png'"},
        {{"--scale", "2"}, "unknown option '--scale'"},
        {{"saves", "--frames", "2"}, "unknown option '--frames'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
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

struct Outcome {
    int status;
    std::string output;
};

// Runs the real program with its output and errors captured together.
Outcome runQuorbel(const std::string& args) {
    const std::string command = std::string(QUORBEL_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class Program : public ::testing::Test {
protected:
    testing_support::TempFolder data;
    std::string dataDir() { return "--data-dir " + data.path().string(); }
};

TEST_F(Program, ExitStatusAndMessages) {
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    testing_support::writeBytes(data.path() / "a-file", "x");
    const Case cases[] = {
        {"--help", 0, "usage: quorbel"},
        {"--version", 0, "quorbel "},
        {dataDir() + " run Game --frames 3", 0, "ran 3 frames of \"Game\""},
        {"reminders " + dataDir(), 0, "Pending reminders: none scheduled yet"},
        {dataDir() + " run Nowhere", 2, "quorbel: no scene 'Nowhere' in the build list"},
        {"--wat", 2, "quorbel: unknown option '--wat'"},
        {"--data-dir " + (data.path() / "a-file").string() + " run Game", 2, "is not a folder"},
        {"--assets /nonexistent/assets run Game", 2, "no assets folder"},
    };
    for (const Case& c : cases) {
        const Outcome out = runQuorbel(c.args);
        EXPECT_EQ(out.status, c.status) << c.args << "\n" << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << c.args << "\n" << out.output;
        if (c.status == 2) {
            EXPECT_EQ(out.output.find('\n'), out.output.size() - 1) << out.output;
        }
    }
}

} // namespace
} // namespace quorbel::app
