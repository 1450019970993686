// The game in a real SDL window, driven by real SDL events pushed into the window's own
// loop: a piece dragged with the mouse or a finger follows 700 canvas units above the
// pointer and drops onto the board, with its sounds played through the engine's mixer (SDL's disk
// driver here) or, where there is no sound output, recorded by the headless device.
// Keys reach the engine, a still screen is presented once, and without a display the
// program says so in one line.
//
// The window opens on the display when there is one (DISPLAY, e.g. Xvfb) and on SDL's
// offscreen driver otherwise; where neither works the tests skip. Every run is bounded
// in frames.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/puzzle_fixture.hpp"
#include "support/run_program.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/test_window.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "engine/audio/mixer_device.hpp"
#include "platform/sdl/window.hpp"
#endif

namespace {

using testing_support::PuzzleFixture;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

enum class Pointer { Mouse, Finger };

class WindowTurn : public testing_support::WithTestWindow<PuzzleFixture>,
                   public ::testing::WithParamInterface<Pointer> {
protected:
    TempFolder folder;
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv audioFile{"SDL_DISKAUDIOFILE", (folder.path() / "mixed.raw").string()};

    struct Path {
        engine::Vec2 from, to;
    };
    /// From the first cell of the first piece to where it drops on row 4, column 4.
    Path dragPath() {
        testing_support::BasicPointer<PuzzleFixture> points(*this);
        const engine::Vec3 cell = piece(0).cells().front()->position();
        return {points.canvasPoint(
                    {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale}),
                points.canvasPoint(releasePointFor(0, 4, 4))};
    }
#ifdef QUORBEL_HAVE_SDL
    /// 30 frames of the loop: in the 20th the first piece is pressed, then held a tenth of
    /// the way along dragPath().
    engine::sdl::LoopStats pickUp(engine::sdl::GameLoop& loop) {
        const Path path = dragPath();
        return loop.run(30, [&](std::uint64_t frame) {
            if (frame == 20) window->pushMouseButton(true, path.from);
            if (frame > 20) window->pushMouseMotion(along(path, 0.1f), true);
            return true;
        });
    }
    /// `moves` frames, each moving the held piece on along dragPath() by `step` of it.
    engine::sdl::LoopStats dragOn(engine::sdl::GameLoop& loop, int moves, float step) {
        const Path path = dragPath();
        return loop.run(static_cast<std::uint64_t>(moves), [&](std::uint64_t frame) {
            window->pushMouseMotion(along(path, 0.1f + step * static_cast<float>(frame)), true);
            return true;
        });
    }
    static engine::Vec2 along(const Path& path, float t) {
        return path.from + (path.to - path.from) * t;
    }
    static std::uint64_t pixelsOf(engine::Screen s) {
        return static_cast<std::uint64_t>(s.width) * static_cast<std::uint64_t>(s.height);
    }
#endif
};

TEST_P(WindowTurn, APieceFollowsThePointerAndDropsOntoTheBoard) {
#ifdef QUORBEL_HAVE_SDL
    deal(0, "single");
    occupy({36, 37, 38, 39, 41, 42, 43, 44}); // row 4 but for the square the piece goes to
    engine::sdl::GameLoop loop(*window, engine());
    const engine::Screen screen = window->drawableSize();
    ASSERT_EQ(engine().system<engine::Display>().camera().screen().width, screen.width)
        << "the engine draws at the window's drawable size";

    const Path path = dragPath();
    const engine::Vec2 from = path.from, to = path.to;
    // Whole window points for the mouse, as SDL reports it.
    auto sent = [&](engine::Vec2 p) {
        return GetParam() == Pointer::Mouse ? engine::Vec2{std::round(p.x), std::round(p.y)} : p;
    };
    auto push = [&](engine::sdl::Window::Finger kind, engine::Vec2 p) {
        if (GetParam() == Pointer::Finger) return window->pushFinger(kind, p);
        if (kind == engine::sdl::Window::Finger::Motion) return window->pushMouseMotion(p, true);
        window->pushMouseButton(kind == engine::sdl::Window::Finger::Down, p);
    };

    const float pixelsPerCanvasUnit =
        engine().system<engine::Display>().camera().view().height / 1920;
    constexpr int kMoves = 6;
    std::vector<engine::Vec2> offsets; // piece position minus pointer, in canvas units, per move
    bool litUnderTheCell = false;      // the square under the cell, just before the drop
    const auto playsBefore = loop.mixer() ? 0 : plays().size();
    const auto stats = loop.run(120, [&](std::uint64_t frame) {
        using F = engine::sdl::Window::Finger;
        const int f = static_cast<int>(frame);
        if (f >= 3 && f <= 2 + kMoves) { // the move pushed after the frame before is in
            const engine::Vec2 pointer =
                sent(from + (to - from) * (static_cast<float>(f - 2) / kMoves));
            const engine::Vec2 at = engine().system<engine::Display>().camera().worldToScreen(
                piece(0).gameObject().position());
            offsets.push_back({(at.x - pointer.x) / pixelsPerCanvasUnit,
                               (pointer.y - at.y) / pixelsPerCanvasUnit});
        }
        // One still frame after the last move lets the contact step see the cell there.
        if (f == 3 + kMoves)
            litUnderTheCell = grid().square(40).hooverImage->gameObject().activeSelf();
        if (f == 1) push(F::Down, from);
        if (f >= 2 && f < 2 + kMoves)
            push(F::Motion, from + (to - from) * (static_cast<float>(f - 1) / kMoves));
        if (f == 3 + kMoves) push(F::Up, to);
        return f < 3 + kMoves + 3;
    });
    EXPECT_EQ(stats.frames, 3u + kMoves + 3);
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(kMoves));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        EXPECT_NEAR(offsets[i].x, piece(0).offset.x, 2.5f);
        EXPECT_NEAR(offsets[i].y, 700, 2.5f)
            << "the piece rides 700 canvas units above the pointer";
    }
    EXPECT_TRUE(litUnderTheCell) << "the square under the dragged cell lights up";
    EXPECT_FALSE(grid().square(40).SquareOccupied) << "dropped on row 4, which then cleared";
    EXPECT_FALSE(grid().square(36).SquareOccupied);
    EXPECT_EQ(objectsNamed("ClearEffect"), 9) << "one clear effect a square of the row";
    EXPECT_FALSE(piece(0).IsAnyOfShapeSquareActive());
    EXPECT_GT(stats.presents, static_cast<std::uint64_t>(kMoves)) << "every move was drawn";

    if (engine::MixerDevice* mixer = loop.mixer()) {
        EXPECT_EQ(mixer->playsOf("dragSquareSfx"), 1u);
        EXPECT_EQ(mixer->playsOf("scoreAdd"), 2u) << "one for the line, one for the move";
    } else {
        const auto after = playsSince(playsBefore);
        EXPECT_EQ(count(after, "dragSquareSfx"), 1) << loop.noSoundReason();
        EXPECT_EQ(count(after, "scoreAdd"), 2);
    }
    EXPECT_EQ(errors(), "");
#endif
}

INSTANTIATE_TEST_SUITE_P(Pointers, WindowTurn, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const ::testing::TestParamInfo<Pointer>& p) {
                             return p.param == Pointer::Mouse ? "Mouse" : "Finger";
                         });

// With the software renderer the window paints and presents only what changed: while a
// piece is dragged, the piece and what it marks, not the whole window. The board is full,
// so the piece follows every move (over free squares it is drawn on its landing, which
// changes only from square to square).
TEST_F(WindowTurn, EachMoveOfADragPresentsAFractionOfTheWindow) {
#ifdef QUORBEL_HAVE_SDL
    deal(0, "single");
    occupyAllBut({});
    engine::sdl::GameLoop loop(*window, engine());
    const std::uint64_t windowPixels = pixelsOf(window->drawableSize());
    EXPECT_GE(pickUp(loop).presentedPixels, windowPixels) << "the first is whole";
    constexpr int kMoves = 30;
    const auto moves = dragOn(loop, kMoves, 0.8f / kMoves);
    EXPECT_GE(moves.presents, static_cast<std::uint64_t>(kMoves - 1)) << "every move is shown";
    EXPECT_LT(moves.presentedPixels, moves.presents * windowPixels / 10)
        << "presented per move, on average: "
        << moves.presentedPixels / std::max<std::uint64_t>(moves.presents, 1) << " of "
        << windowPixels;
    EXPECT_EQ(errors(), "");
#endif
}

// A resize spoils what the window's surface holds: the next present is the whole window at
// its new size, and the moves after it are presented in changed areas again.
TEST_F(WindowTurn, AfterAResizeTheWholeWindowIsPresentedOnceThenTheChangesAgain) {
#ifdef QUORBEL_HAVE_SDL
    deal(0, "single");
    occupyAllBut({}); // the piece follows every move, as above
    engine::sdl::GameLoop loop(*window, engine());
    pickUp(loop);
    window->resize(450, 800);
    const auto resized = loop.run(3);
    const engine::Screen screen = window->drawableSize();
    ASSERT_EQ(screen.width, 450) << "the offscreen and X11 drivers resize at once";
    EXPECT_GE(resized.presentedPixels, pixelsOf(screen)) << "the whole window, at its new size";
    constexpr int kMoves = 10;
    const auto moves = dragOn(loop, kMoves, 0.05f);
    EXPECT_GE(moves.presents, static_cast<std::uint64_t>(kMoves - 1));
    EXPECT_LT(moves.presentedPixels, moves.presents * pixelsOf(screen) / 10)
        << "changed areas again";
    EXPECT_EQ(errors(), "");
#endif
}

class WindowLoop : public testing_support::WithTestWindow<testing_support::EngineFixture> {
protected:
    ScopedEnv noSound{"SDL_AUDIODRIVER", "dummy"}; // the headless device; no sound card wanted

    /// A still scene: one coloured panel on a canvas.
    void loadOnePanel() {
        scene("Main", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "Image", "fields": {"tint": "#336699"}}]}]}])");
        buildList(R"(["Main"])");
        load("Main");
    }
};

TEST_F(WindowLoop, KeysReachTheEngineAsTheyGoDownAndUp) {
#ifdef QUORBEL_HAVE_SDL
    scene("Main", "[]");
    buildList(R"(["Main"])");
    load("Main");
    using engine::Key;
    struct Case {
        const char* name;
        Key key;
        bool backButton;
    };
    const Case cases[] = {{"A", Key::A, false},           {"Z", Key::Z, false},
                          {"Space", Key::Space, false},   {"Return", Key::Return, false},
                          {"Escape", Key::Escape, false}, {"the back button", Key::Escape, true}};
    engine::sdl::GameLoop loop(*window, engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        loop.run(4, [&](std::uint64_t frame) {
            engine::Input& input = engine().input();
            if (input.getKeyDown(c.key)) seen.push_back("down");
            if (input.getKeyUp(c.key)) seen.push_back("up");
            if (frame == 1 || frame == 2) {
                if (c.backButton)
                    window->pushBackButton(frame == 1);
                else
                    window->pushKey(c.key, frame == 1);
            }
            return true;
        });
        EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    }
#endif
}

TEST_F(WindowLoop, AStillScreenIsPresentedOnceAndAChangeAgain) {
#ifdef QUORBEL_HAVE_SDL
    loadOnePanel();
    engine::sdl::GameLoop loop(*window, engine());
    auto still = loop.run(20);
    EXPECT_EQ(still.frames, 20u);
    EXPECT_EQ(still.presents, 1u);
    EXPECT_EQ(still.wakeups, 19u) << "one sleep between frames, no busy waits";
    auto changed = loop.run(20, [&](std::uint64_t frame) {
        if (frame == 10)
            object("Canvas/Panel").getComponent<engine::Image>()->setTint({1, 0, 0, 1});
        return true;
    });
    EXPECT_EQ(changed.presents, 1u) << "the frame after the change, and no other";
#endif
}

TEST_F(WindowLoop, AStillScreenWaitsForInputAndTheInputThatEndsTheWaitIsHandled) {
#ifdef QUORBEL_HAVE_SDL
    loadOnePanel();
    engine::sdl::GameLoop loop(*window, engine());
    std::uint64_t keyFrame = 0;
    const auto stats = loop.run(12, [&](std::uint64_t frame) {
        if (frame == 8) window->pushKey(engine::Key::A, true); // during the wait that follows
        if (engine().input().getKeyDown(engine::Key::A)) keyFrame = frame;
        return true;
    });
    // The first frame is presented; three quiet ones follow, then each quiet frame is
    // followed by a wait. The key's frame is not quiet, and three must follow it again.
    EXPECT_EQ(stats.presents, 1u);
    EXPECT_EQ(keyFrame, 9u) << "the key that ended the wait reached the next frame";
    EXPECT_EQ(stats.waits, 5u) << "after frames 4 to 8";
    EXPECT_EQ(stats.wakeups, 11u);
#endif
}

TEST(WindowProgram, WithoutADisplayItSaysSoInOneLine) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without the SDL backend";
#else
    TempFolder data;
    const auto out = testing_support::runProgram(
        {QUORBEL_BINARY, "--data-dir", data.path().string(), "--frames", "5"},
        {{"DISPLAY", std::nullopt},
         {"WAYLAND_DISPLAY", std::nullopt},
         {"XDG_RUNTIME_DIR", std::nullopt},
         {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(out.status, 1) << out.output;
    EXPECT_NE(out.output.find("quorbel: no display ("), std::string::npos) << out.output;
    // The hint names the first scene of the build list.
    EXPECT_NE(out.output.find("try `quorbel run Splash` to run headless"), std::string::npos)
        << out.output;
    EXPECT_EQ(out.output.find('\n'), out.output.size() - 1) << out.output;
#endif
}

} // namespace
