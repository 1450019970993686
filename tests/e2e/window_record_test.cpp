// A session played in a real SDL window with --record and --trace, through real SDL
// events: menu buttons tapped (one press and release in a single frame among them), a
// key, the back button, pieces dragged onto the board with the mouse and a finger until
// a line clears, and a flick whose press, moves and release come in one frame. The
// recorded script, replayed headless by the program in a fresh data folder, gives the
// window's trace to the byte. A recording without --seed names the seed it played, and
// one ended by SIGTERM, SIGINT or SIGHUP (the terminal closed) is still whole, its
// preferences written.
//
// The window opens on the display when there is one (DISPLAY, e.g. Xvfb) and on SDL's
// offscreen driver otherwise; where neither works the tests skip. Sessions are bounded
// in frames.
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplayer.hpp"
#include "app/cli.hpp"
#include "app/daily_command.hpp"
#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "support/first_difference.hpp"
#include "support/run_program.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "app/window_commands.hpp"
#include "engine/ui/ui_rect.hpp"
#include "platform/sdl/window.hpp"
#include "support/test_window.hpp"
#endif

namespace {

using testing_support::ScopedEnv;
using testing_support::TempFolder;

class WindowRecording : public ::testing::Test {
protected:
    TempFolder folder;
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv audioFile{"SDL_DISKAUDIOFILE", (folder.path() / "mixed.raw").string()};
    std::optional<ScopedEnv> video;

    WindowRecording() {
#ifdef QUORBEL_HAVE_SDL
        // The program's windows go where the tests' own do.
        if (const std::string& driver = testing_support::testVideoDriver(); !driver.empty())
            video.emplace("SDL_VIDEODRIVER", driver);
#endif
    }

    void SetUp() override {
#ifndef QUORBEL_HAVE_SDL
        GTEST_SKIP() << "built without the SDL backend";
#else
        std::string why;
        engine::sdl::WindowOptions options;
        options.renderer = engine::sdl::RendererKind::Software;
        if (!engine::sdl::Window::open(options, why))
            GTEST_SKIP() << "no display and no offscreen video driver: " << why;
#endif
    }

    [[nodiscard]] std::string file(const std::string& name) const {
        return (folder.path() / name).string();
    }

    /// The program replays the script in a data folder of its own; its trace, or "" after
    /// a failure.
    std::string replayed(const std::string& script, const std::string& name) {
        const std::string trace = file(name + ".jsonl");
        const auto run =
            testing_support::runProgram({QUORBEL_BINARY, "--data-dir", file(name + "-data"),
                                         "replay", script, "--trace", trace});
        EXPECT_EQ(run.status, 0) << run.output;
        return testing_support::readBytes(trace);
    }
};

#ifdef QUORBEL_HAVE_SDL

/// A player at the window: steps run one after another, each called after every frame
/// until it says it is done, pushing SDL events that the next frame takes.
class Player {
public:
    using Step = std::function<bool(engine::sdl::Window&, engine::Engine&, int tick)>;

    void then(Step step) { steps_.push_back(std::move(step)); }

    /// The window's hook: false once every step is done.
    bool operator()(engine::sdl::Window& window, engine::Engine& game, std::uint64_t) {
        if (next_ == steps_.size()) return false;
        if (steps_[next_](window, game, tick_++)) ++next_, tick_ = 0;
        return next_ < steps_.size();
    }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int tick_ = 0;
};

using Touch = engine::sdl::Window::Finger;
enum class Hand { Mouse, Finger };

void push(engine::sdl::Window& window, Hand hand, Touch kind, engine::Vec2 at) {
    if (hand == Hand::Finger) return window.pushFinger(kind, at);
    if (kind == Touch::Motion) return window.pushMouseMotion(at, true);
    window.pushMouseButton(kind == Touch::Down, at);
}

/// The screen point over the centre of a shown UI object.
engine::Vec2 centreOf(engine::Engine& game, const std::string& path) {
    engine::SceneObject* o = game.find(path);
    if (!o || !o->activeInHierarchy()) {
        ADD_FAILURE() << "no shown " << path << " in " << game.activeSceneName();
        return {};
    }
    engine::Vec2 local{};
    if (const engine::UiRect* r = o->rect()) local = r->localCentre();
    return game.system<engine::Display>().camera().worldToScreen(
        o->transformPoint({local.x, local.y, 0}));
}

Player::Step wait(int frames) {
    return [frames](engine::sdl::Window&, engine::Engine&, int tick) { return tick + 1 >= frames; };
}
Player::Step waitForScene(std::string scene) {
    return [scene](engine::sdl::Window&, engine::Engine& game, int tick) {
        EXPECT_LT(tick, 300) << "no " << scene;
        return game.activeSceneName() == scene || tick >= 300;
    };
}
/// A press and a release on a UI object, a frame apart or in the same frame.
Player::Step tap(std::string path, bool oneFrame = false) {
    return [path, oneFrame](engine::sdl::Window& window, engine::Engine& game, int tick) {
        const engine::Vec2 at = centreOf(game, path);
        if (tick == 0) push(window, Hand::Mouse, Touch::Down, at);
        if (tick == 1 || oneFrame) push(window, Hand::Mouse, Touch::Up, at);
        return oneFrame || tick == 1;
    };
}
Player::Step keyTap(engine::Key key, bool backButton = false) {
    return [key, backButton](engine::sdl::Window& window, engine::Engine&, int tick) {
        if (backButton)
            window.pushBackButton(tick == 0);
        else
            window.pushKey(key, tick == 0);
        return tick == 1;
    };
}

/// The greedy player's drags, the mouse and a finger in turn, until a line has cleared
/// (or, `toTheEnd`, until no piece fits).
class Drags {
public:
    explicit Drags(int& cleared, bool toTheEnd = false) : cleared_(cleared), toTheEnd_(toTheEnd) {}

    bool operator()(engine::sdl::Window& window, engine::Engine& game, int) {
        quorbel::Grid* grid = quorbel::app::findBoard(game);
        if (!grid) {
            ADD_FAILURE() << "no board";
            return true;
        }
        constexpr int kMoves = 4;
        const Hand hand = drags_ % 2 == 0 ? Hand::Mouse : Hand::Finger;
        if (phase_ == 0) {
            plan_ = quorbel::app::planDrag(*grid);
            if (!plan_ && toTheEnd_) return true;
            if (!plan_) {
                ADD_FAILURE() << "the greedy player is stuck";
                return true;
            }
            before_ = grid->occupiedMask().count();
            push(window, hand, Touch::Down, screen(game, plan_->from));
        } else if (phase_ <= kMoves) {
            const float t = static_cast<float>(phase_) / kMoves;
            push(window, hand, Touch::Motion,
                 screen(game, plan_->from + (plan_->to - plan_->from) * t));
        } else if (phase_ == kMoves + 1) {
            push(window, hand, Touch::Up, screen(game, plan_->to));
        } else if (phase_ == kMoves + 4) { // the drop has been taken and the tray dealt
            phase_ = 0;
            ++drags_;
            if (grid->occupiedMask().count() <= before_) ++cleared_;
            if (toTheEnd_) return drags_ >= 1000;
            EXPECT_LT(drags_, 40) << "no line cleared";
            return cleared_ > 0 || drags_ >= 40;
        }
        ++phase_;
        return false;
    }

private:
    static engine::Vec2 screen(engine::Engine& game, engine::Vec2 canvas) {
        return quorbel::app::screenOfCanvas(game, canvas.x, canvas.y);
    }
    int& cleared_;
    bool toTheEnd_ = false;
    int phase_ = 0, drags_ = 0, before_ = 0;
    std::optional<quorbel::app::PlannedDrag> plan_;
};

/// A tray piece pressed, dragged up and let go, all before one frame.
Player::Step flick() {
    return [](engine::sdl::Window& window, engine::Engine& game, int) {
        quorbel::Grid* grid = quorbel::app::findBoard(game);
        const auto plan = grid ? quorbel::app::planDrag(*grid) : std::nullopt;
        EXPECT_TRUE(plan);
        if (!plan) return true;
        const auto at = [&](float up) {
            return quorbel::app::screenOfCanvas(game, plan->from.x, plan->from.y + up);
        };
        window.pushMouseButton(true, at(0));
        window.pushMouseMotion(at(150), true);
        window.pushMouseMotion(at(300), true);
        window.pushMouseButton(false, at(300));
        return true;
    };
}

/// A tray piece pressed and dragged up by a finger, to points off the canvas units, and
/// held there.
Player::Step heldDrag() {
    auto from = std::make_shared<std::optional<engine::Vec2>>();
    return [from](engine::sdl::Window& window, engine::Engine& game, int tick) {
        if (tick == 0) {
            quorbel::Grid* grid = quorbel::app::findBoard(game);
            const auto plan = grid ? quorbel::app::planDrag(*grid) : std::nullopt;
            EXPECT_TRUE(plan);
            if (!plan) return true;
            *from = plan->from;
        }
        const float up = static_cast<float>(tick) * 97.3127f;
        const engine::Vec2 at =
            quorbel::app::screenOfCanvas(game, (*from)->x + up / 3.7f, (*from)->y + up);
        window.pushFinger(tick == 0 ? Touch::Down : Touch::Motion, at);
        return tick == 4;
    };
}

#endif

TEST_F(WindowRecording, ASessionAndItsHeadlessReplayGiveTheSameTrace) {
#ifdef QUORBEL_HAVE_SDL
    const std::string script = file("session.txt"), trace = file("window.jsonl");
    const auto cl = quorbel::app::parseCommandLine(
        {"--data-dir", file("window-data"), "--seed", "21", "--scene", "MainMenu", "--renderer",
         "software", "--record", script, "--trace", trace, "--frames", "3000"});
    ASSERT_TRUE(cl.commandLine) << cl.error;
    engine::EngineOptions options;
    options.assetsDir = QUORBEL_ASSETS_DIR;
    options.dataDir = file("window-data");
    options.seed = 21;

    int cleared = 0;
    Player player;
    player.then(wait(40));                     // the menu's title and buttons slide in
    player.then(tap("Canvas/Settings", true)); // press and release in one frame
    player.then(wait(40));
    player.then(tap("Canvas/Panel/Close"));
    player.then(wait(40));
    player.then(keyTap(engine::Key::M)); // the menu's key that forgets the saves
    player.then(tap("Canvas/Buttons/Play"));
    player.then(waitForScene("Game"));
    // A size whose pixels fall between canvas units: the recording holds the new size and
    // gives the game the points its script will give again.
    player.then([](engine::sdl::Window& window, engine::Engine&, int) {
        window.resize(533, 947);
        return true;
    });
    player.then(wait(5));
    player.then(Drags(cleared));
    player.then(flick());
    player.then(wait(10));
    player.then(keyTap(engine::Key::Escape, true)); // the back button
    player.then(wait(20));
    player.then(heldDrag()); // the session ends on a piece in mid-drag: its last snapshot
    const int status = quorbel::app::playInWindow(
        *cl.commandLine, options, std::chrono::steady_clock::now(), std::ref(player));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(cleared, 1);

    const std::string recorded = testing_support::readBytes(script);
    const auto parsed = quorbel::app::parseScript(recorded, script);
    ASSERT_EQ(parsed.error, "") << recorded;
    EXPECT_EQ(parsed.seed, 21u);
    EXPECT_EQ(parsed.scene, "MainMenu");
    for (const char* says :
         {"\nscreen 540 960\n", "\nscreen 533 947\n", "\nkey M down\n", "\nkey M up\n",
          "\nkey Escape down\n", "\nkey Escape up\n", "\nframes "})
        EXPECT_NE(recorded.find(says), std::string::npos) << says << " in\n" << recorded;
    // The one-frame tap, and the flick: several events before one frame.
    std::vector<std::string> shared;
    std::istringstream lines(recorded);
    for (std::string line; std::getline(lines, line);)
        if (line.find("; ") != std::string::npos) shared.push_back(line);
    ASSERT_EQ(shared.size(), 2u) << recorded;
    EXPECT_TRUE(shared[0].starts_with("press ") &&
                shared[0].find("; release ") != std::string::npos)
        << shared[0];
    EXPECT_NE(shared[1].find("; move "), std::string::npos) << shared[1];

    const std::string played = testing_support::readBytes(trace);
    EXPECT_NE(played.find(R"("type":"scene","index":8,"name":"Game")"), std::string::npos);
    EXPECT_NE(played.find(R"("clip":"Click")"), std::string::npos) << "the buttons were pressed";
    int best = 0; // the most points of one move: 5 for a placement, 20 more a line
    std::istringstream traced(played);
    for (std::string line; std::getline(traced, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["type"] == "event" && json["name"] == "AddScores")
            best = std::max(best, json["args"][0].get<int>());
    }
    EXPECT_GE(best, 25) << "a line was cleared";
    EXPECT_TRUE(recorded.ends_with("\nsnapshot\n")) << recorded;
    EXPECT_EQ(testing_support::firstDifference(played, replayed(script, "replay")), "");
#endif
}

TEST_F(WindowRecording, ADailyRunRecordedInTheWindowReplaysToTheSameTraceAndScore) {
#ifdef QUORBEL_HAVE_SDL
    const std::string script = file("daily.txt"), trace = file("daily.jsonl");
    const auto parsed = quorbel::app::parseCommandLine(
        {"--data-dir", file("daily-data"), "daily", "--replay", script, "--date", "2027-01-04",
         "--renderer", "software", "--trace", trace, "--frames", "20000"});
    ASSERT_TRUE(parsed.commandLine) << parsed.error;
    const quorbel::app::CommandLine cl = quorbel::app::dailyAsWindowSession(*parsed.commandLine);
    engine::EngineOptions options;
    options.assetsDir = QUORBEL_ASSETS_DIR;
    options.dataDir = file("daily-data");

    int cleared = 0;
    Player player;
    player.then(wait(10));
    player.then(tap("Canvas/Play"));
    player.then(waitForScene("DailyGame"));
    player.then(wait(5));
    player.then(Drags(cleared, true));
    player.then(wait(10));
    const int status =
        quorbel::app::playInWindow(cl, options, std::chrono::steady_clock::now(), std::ref(player));
    ASSERT_EQ(status, 0);

    const std::string recorded = testing_support::readBytes(script);
    EXPECT_NE(recorded.find("\nscene Daily\ndate 2027-01-04\n"), std::string::npos) << recorded;
    const std::string played = testing_support::readBytes(trace);
    EXPECT_NE(played.find(R"("type":"scene","index":16,"name":"DailyGame")"), std::string::npos);
    // The run came to its end and the day's score was kept: the trace shows it.
    EXPECT_NE(played.find(R"("key":"Daily_202701")"), std::string::npos) << "the day was kept";
    EXPECT_EQ(testing_support::firstDifference(played, replayed(script, "daily-replay")), "");
#endif
}

TEST_F(WindowRecording, WithoutASeedTheRecordingNamesTheOneItPlayedAndFramesLastASixtieth) {
#ifdef QUORBEL_HAVE_SDL
    // The splash opens the main menu after five seconds of game time: 300 frames while
    // recording, however long the machine took to draw them.
    const std::string script = file("unseeded.txt"), trace = file("unseeded.jsonl");
    const auto run = testing_support::runProgram({QUORBEL_BINARY, "--data-dir", file("data"),
                                                  "--renderer", "software", "--record", script,
                                                  "--trace", trace, "--frames", "305"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto parsed = quorbel::app::parseScript(testing_support::readBytes(script), script);
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.seed);
    EXPECT_EQ(parsed.scene, "Splash");
    const std::string played = testing_support::readBytes(trace);
    EXPECT_NE(played.find(R"({"frame":301,"type":"scene","index":1,"name":"MainMenu"})"),
              std::string::npos)
        << played;
    EXPECT_EQ(testing_support::firstDifference(played, replayed(script, "replay")), "");
#endif
}

struct EndingSignal {
    const char* name;
    int number;
};

class WindowEndedBySignal : public WindowRecording,
                            public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(WindowEndedBySignal, LeavesAWholeScriptAndTrace) {
#ifdef QUORBEL_HAVE_SDL
    const std::string script = file("ended.txt"), trace = file("ended.jsonl");
    testing_support::RunningProgram program(
        {QUORBEL_BINARY, "--data-dir", file("data"), "--seed", "3", "--renderer", "software",
         "--record", script, "--trace", trace, "--frames", "3000", "--print-startup"});
    ASSERT_TRUE(program.readUntil("first frame on screen")) << program.wait().output;
    program.signal(GetParam().number);
    const auto ended = program.wait();
    ASSERT_EQ(ended.status, 0) << ended.output;
    const std::string recorded = testing_support::readBytes(script);
    const auto parsed = quorbel::app::parseScript(recorded, script);
    ASSERT_EQ(parsed.error, "");
    ASSERT_GE(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands.back().kind, quorbel::app::ScriptCommand::Kind::Snapshot)
        << "the end of the session was written";
    int frames = 0;
    for (const auto& c : parsed.commands)
        if (c.kind == quorbel::app::ScriptCommand::Kind::Frames) frames += c.count;
    EXPECT_LT(frames, 3000) << "ended by the signal, not by --frames";
    EXPECT_NE(ended.output.find("quorbel: " + std::to_string(frames) + " frames"),
              std::string::npos)
        << "the script holds every frame the window ran\n"
        << ended.output << recorded;
    EXPECT_EQ(testing_support::firstDifference(testing_support::readBytes(trace),
                                               replayed(script, "replay")),
              "");
#endif
}

INSTANTIATE_TEST_SUITE_P(Each, WindowEndedBySignal,
                         ::testing::Values(EndingSignal{"Term", SIGTERM},
                                           EndingSignal{"Interrupt", SIGINT},
                                           EndingSignal{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<EndingSignal>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(WindowRecording, AHangUpWritesThePreferencesNotYetSaved) {
#ifdef QUORBEL_HAVE_SDL
    // The hang-up comes in the frame a value changes, before the store's next save point:
    // only the window's end writes it.
    const std::string data = file("hangup-data");
    const auto cl = quorbel::app::parseCommandLine(
        {"--data-dir", data, "--seed", "5", "--renderer", "software", "--frames", "3000"});
    ASSERT_TRUE(cl.commandLine) << cl.error;
    engine::EngineOptions options;
    options.assetsDir = QUORBEL_ASSETS_DIR;
    options.dataDir = data;
    options.seed = 5;
    std::uint64_t hungUpAt = 0, lastFrame = 0;
    const auto hangUp = [&](engine::sdl::Window&, engine::Engine& game, std::uint64_t frame) {
        lastFrame = frame;
        if (frame == 10) {
            hungUpAt = frame;
            game.prefs().setInt("ScoreCa", 4321);
            static_cast<void>(std::raise(SIGHUP));
        }
        return true;
    };
    const int status = quorbel::app::playInWindow(*cl.commandLine, options,
                                                  std::chrono::steady_clock::now(), hangUp);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(hungUpAt, 10u);
    EXPECT_LT(lastFrame, 3000u) << "ended by the hang-up";
    engine::Log log;
    engine::Preferences saved(std::filesystem::path(data) / "preferences.json", log);
    saved.load();
    EXPECT_EQ(saved.getInt("ScoreCa"), 4321);
#endif
}

} // namespace
