// Input scripts: what each line becomes, and errors that name the file and the line.
#include <gtest/gtest.h>

#include "app/replay_script.hpp"

namespace quorbel::app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ReplayScript, EveryCommand) {
    const auto parsed = parseScript("# a whole turn\n"
                                    "frames 3\n"
                                    "\n"
                                    "seconds 1.5   # wait\n"
                                    "press -100 -650\n"
                                    "move 0 0\n"
                                    "release 10.5 -20\n"
                                    "drag 0 -650 100 200\n"
                                    "drag 0 -650 100 200 4\n"
                                    "click Canvas/Popup/Replay\n"
                                    "key Escape\n"
                                    "snapshot",
                                    "turn.txt");
    ASSERT_EQ(parsed.error, "");
    const auto& c = parsed.commands;
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].count, 3);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Seconds);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].kind, Kind::Press);
    EXPECT_FLOAT_EQ(c[2].y, -650);
    EXPECT_EQ(c[4].kind, Kind::Release);
    EXPECT_FLOAT_EQ(c[4].x, 10.5f);
    EXPECT_EQ(c[5].kind, Kind::Drag);
    EXPECT_EQ(c[5].count, 10);
    EXPECT_FLOAT_EQ(c[5].x2, 100);
    EXPECT_EQ(c[6].count, 4);
    EXPECT_EQ(c[7].kind, Kind::Click);
    EXPECT_EQ(c[7].text, "Canvas/Popup/Replay");
    EXPECT_EQ(c[8].kind, Kind::Key);
    EXPECT_EQ(c[8].text, "Escape");
    EXPECT_EQ(c[9].kind, Kind::Snapshot);
    EXPECT_EQ(c[9].line, 12);
}

TEST(ReplayScript, BadLinesStopWithFileLineAndReason) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 2\nfly 3\n", "s.txt:2: unknown command 'fly'"},
        {"frames -1", "s.txt:1: frames takes"},
        {"frames 2.5", "s.txt:1: frames takes"},
        {"frames", "s.txt:1: frames takes"},
        {"seconds nan", "s.txt:1: seconds takes"},
        {"press 1", "s.txt:1: press takes the canvas coordinates"},
        {"move 1 x", "s.txt:1: move takes"},
        {"release 1 1e9", "s.txt:1: release takes"},
        {"drag 0 0 1 1 0", "s.txt:1: a drag has 1 to 10000 moves"},
        {"drag 0 0 1", "s.txt:1: drag takes"},
        {"click", "s.txt:1: click takes"},
        {"click A B", "s.txt:1: click takes"},
        {"key F1", "s.txt:1: key takes a key name"},
        {"snapshot now", "s.txt:1: snapshot takes nothing"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseScript(c.script, "s.txt");
        EXPECT_TRUE(parsed.error.starts_with(c.error)) << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(ReplayScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const char* script : {"", "\n\n", "# nothing\n   # still nothing", "\r\n"}) {
        const auto parsed = parseScript(script, "e.txt");
        EXPECT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.commands.empty());
    }
}

} // namespace
} // namespace quorbel::app
