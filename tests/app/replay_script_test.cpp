// Input scripts: what each line becomes, and errors that name the file and the line;
// the seed and scene at their head; several commands on one line, before one frame; and
// lines written from commands that parse back to the same commands.
#include <cmath>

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
    // The first drag names no number of moves, so 10 is the default; the second asks for 4.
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
        {"key A sideways", "s.txt:1: key takes a key name"},
        {"key A down now", "s.txt:1: key takes a key name"},
        {"key Tab down", "s.txt:1: key takes a key name"},
        {"close-ad now", "s.txt:1: close-ad takes nothing"},
        {"screen 540", "s.txt:1: screen takes the width and height"},
        {"screen 0 960", "s.txt:1: screen takes the width and height"},
        {"screen 540 -960", "s.txt:1: screen takes the width and height"},
        {"screen 540.5 960", "s.txt:1: screen takes the width and height"},
        {"screen 540 960000", "s.txt:1: screen takes the width and height"},
        // The head of the script: each once, before anything else.
        {"frames 1\nseed 3", "s.txt:2: seed is given once, before every other command"},
        {"seed 1\nseed 1", "s.txt:2: seed is given once"},
        {"date 2027-02-30", "s.txt:1: date takes a day as YYYY-MM-DD"},
        {"date", "s.txt:1: date takes a day"},
        {"date 2027-01-04 now", "s.txt:1: date takes a day"},
        {"date 2027-01-04\ndate 2027-01-05", "s.txt:2: date is given once"},
        {"frames 1\ndate 2027-01-04", "s.txt:2: date is given once, before every other command"},
        {"scene Game\nframes 1\nscene Game", "s.txt:3: scene is given once"},
        {"seed", "s.txt:1: seed takes one whole number"},
        {"seed -4", "s.txt:1: seed takes one whole number"},
        {"seed 18446744073709551616", "s.txt:1: seed takes one whole number"},
        {"seed 4 5", "s.txt:1: seed takes one whole number"},
        {"scene", "s.txt:1: scene takes the name of a scene"},
        {"scene Main Menu", "s.txt:1: scene takes the name of a scene"},
        // Lines of several commands.
        {"press 1 2;", "s.txt:1: an empty command between ';'"},
        {"; press 1 2", "s.txt:1: an empty command between ';'"},
        {"press 1 2;; release 1 2", "s.txt:1: an empty command between ';'"},
        {"press 1 2; drag 0 0 1 1", "s.txt:1: drag has a line of its own"},
        {"frames 2; press 1 2", "s.txt:1: frames has a line of its own"},
        {"press 1 2; snapshot", "s.txt:1: snapshot has a line of its own"},
        {"key A; click Canvas/Play", "s.txt:1: click has a line of its own"},
        {"seed 3; press 1 2", "s.txt:1: unknown command 'seed'"},
        {"press 1 2; move 1", "s.txt:1: move takes the canvas coordinates"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseScript(c.script, "s.txt");
        EXPECT_TRUE(parsed.error.starts_with(c.error)) << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

// A comment may be indented, and a line that holds just a carriage return counts as blank. Having
// nothing to do is not an error.
TEST(ReplayScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const char* script : {"", "\n\n", "# nothing\n   # still nothing", "\r\n"}) {
        const auto parsed = parseScript(script, "e.txt");
        EXPECT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(ReplayScript, TheHeadGivesTheSeedAndTheScene) {
    const auto parsed = parseScript("# recorded\nseed 18446744073709551615\n\nscene MainMenu\n"
                                    "frames 2\n",
                                    "h.txt");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.seed, 18446744073709551615u);
    EXPECT_EQ(parsed.scene, "MainMenu");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].line, 5);

    const auto either = parseScript("scene Game\nseed 0\n", "h.txt");
    ASSERT_EQ(either.error, "");
    EXPECT_EQ(either.seed, 0u);
    EXPECT_EQ(either.scene, "Game");
    const auto neither = parseScript("frames 1\n", "h.txt");
    EXPECT_FALSE(neither.seed);
    EXPECT_FALSE(neither.scene);
    EXPECT_FALSE(neither.date);

    const auto dated = parseScript("seed 3\nscene Daily\ndate 2028-02-29\nframes 1\n", "h.txt");
    ASSERT_EQ(dated.error, "");
    EXPECT_EQ(dated.date, (quorbel::daily::Date{2028, 2, 29}));
    EXPECT_EQ(dated.commands.size(), 1u);
}

TEST(ReplayScript, KeysGoDownAndUpAndTheAdClosesAndTheScreenChanges) {
    const auto parsed =
        parseScript("key Space down\nkey Space up\nclose-ad\nscreen 540 960\n", "k.txt");
    ASSERT_EQ(parsed.error, "");
    const auto& c = parsed.commands;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, Kind::KeyDown);
    EXPECT_EQ(c[0].text, "Space");
    EXPECT_EQ(c[1].kind, Kind::KeyUp);
    EXPECT_EQ(c[2].kind, Kind::CloseAd);
    EXPECT_EQ(c[3].kind, Kind::Screen);
    EXPECT_EQ(c[3].width, 540);
    EXPECT_EQ(c[3].height, 960);
    // Each command has a line of its own, so none is marked as queued.
    for (const ScriptCommand& one : c)
        EXPECT_FALSE(one.queuedOnly) << one.line;
}

TEST(ReplayScript, CommandsSharingALineAreQueuedAndThenOneFrameRuns) {
    const auto parsed = parseScript("frames 2\n"
                                    "press -340 -720;move -340 -600 ;  release 0 -600  # flick\n"
                                    "screen 540 960; key A down; key A up; close-ad; key B\n"
                                    "background\n" // a line of its own here
                                    "press 1 2\n",
                                    "g.txt");
    ASSERT_EQ(parsed.error, "");
    const auto& c = parsed.commands;
    const std::vector<Kind> kinds = {Kind::Frames,  Kind::Press,  Kind::Move,    Kind::Release,
                                     Kind::Frames,  Kind::Screen, Kind::KeyDown, Kind::KeyUp,
                                     Kind::CloseAd, Kind::Key,    Kind::Frames,  Kind::Background,
                                     Kind::Press};
    ASSERT_EQ(c.size(), kinds.size());
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
    const std::vector<bool> queued = {false, true, true, true,  false, true, true,
                                      true,  true, true, false, false, false};
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].queuedOnly, queued[i]) << i;
    EXPECT_EQ(c[4].count, 1) << "a shared line advances one frame";
    EXPECT_EQ(c[4].line, 2);
    EXPECT_EQ(c[10].count, 1);
    EXPECT_FLOAT_EQ(c[2].y, -600);
    EXPECT_FLOAT_EQ(c[3].x, 0);
}

TEST(ReplayScript, AWrittenCommandParsesBackToItself) {
    auto make = [](Kind kind) {
        ScriptCommand c;
        c.kind = kind;
        return c;
    };
    std::vector<ScriptCommand> commands;
    for (Kind k : {Kind::Press, Kind::Move, Kind::Release}) {
        ScriptCommand c = make(k);
        c.x = scriptCoordinate(-339.8148f), c.y = scriptCoordinate(716.0049f);
        commands.push_back(c);
    }
    ScriptCommand frames = make(Kind::Frames);
    frames.count = 4000;
    commands.push_back(frames);
    ScriptCommand seconds = make(Kind::Seconds);
    seconds.seconds = 2.25;
    commands.push_back(seconds);
    ScriptCommand drag = make(Kind::Drag);
    drag.x = -340, drag.y = -720, drag.x2 = 0.125f, drag.y2 = 333.33f, drag.count = 6;
    commands.push_back(drag);
    ScriptCommand click = make(Kind::Click);
    click.text = "Canvas/Buttons/Play";
    commands.push_back(click);
    for (Kind k : {Kind::Key, Kind::KeyDown, Kind::KeyUp}) {
        ScriptCommand c = make(k);
        c.text = "Return";
        commands.push_back(c);
    }
    commands.push_back(make(Kind::CloseAd));
    commands.push_back(make(Kind::Background));
    ScriptCommand screen = make(Kind::Screen);
    screen.width = 1242, screen.height = 2688;
    commands.push_back(screen);
    commands.push_back(make(Kind::Snapshot));

    for (const ScriptCommand& c : commands) {
        const std::string line = formatCommand(c);
        SCOPED_TRACE(line);
        const auto parsed = parseScript(line, "w.txt");
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.commands.size(), 1u);
        const ScriptCommand& back = parsed.commands[0];
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.count, c.count);
        EXPECT_EQ(back.seconds, c.seconds);
        EXPECT_EQ(back.x, c.x);
        EXPECT_EQ(back.y, c.y);
        EXPECT_EQ(back.x2, c.x2);
        EXPECT_EQ(back.y2, c.y2);
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_EQ(back.text, c.text);
    }
    EXPECT_EQ(formatCommand(commands[0]), "press -339.81 716");
    EXPECT_EQ(formatCommand(commands[8]), "key Return down");
}

TEST(ReplayScript, ScriptCoordinatesComeBackAsTheSameFloat) {
    // A recording gives the game the point its script will give again: the coordinate
    // a line holds, written and parsed, must be that very float.
    for (float v = -2000.0f; v <= 2000.0f; v += 0.4173f) {
        const float held = scriptCoordinate(v);
        // Rounding to two decimals moves a value by at most 0.005; the extra 0.0001 leaves room
        // for float error, since floats just below 2000 lie about 0.00012 apart.
        EXPECT_LE(std::fabs(held - v), 0.0051f) << v;
        ScriptCommand c;
        c.kind = Kind::Move;
        // One command tests both signs of the value.
        c.x = held, c.y = -held;
        const auto parsed = parseScript(formatCommand(c), "c.txt");
        ASSERT_EQ(parsed.commands.size(), 1u) << parsed.error;
        ASSERT_EQ(parsed.commands[0].x, held) << v;
        ASSERT_EQ(parsed.commands[0].y, -held) << v;
    }
}

} // namespace
} // namespace quorbel::app
