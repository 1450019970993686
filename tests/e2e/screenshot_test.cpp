// The screenshot command end to end: the real program draws the Game scene offscreen into
// a PNG, and the picture shows the board's squares where the scene puts them, in the
// tones of their sprites, the tray's cells, and the backdrop around them.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/camera.hpp"
#include "engine/ui/draw_list.hpp"
#include "game/board/Grid.hpp"
#include "game/board/GridSquare.hpp"
#include "game/board/Shape.hpp"
#include "support/game_harness.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "platform/sdl/pixels.hpp"
#endif

namespace {

using testing_support::GameHarness;
using testing_support::runProgram;
using testing_support::TempFolder;

#ifdef QUORBEL_HAVE_SDL
using engine::sdl::Pixels;
using engine::sdl::Rgba;

// The child process and the harness in this test both get this seed. Positions worked out in the
// harness can be looked up in the picture only while the two runs match.
constexpr std::uint64_t kSeed = 7;
// Also shared by both runs: a different count on one side could compare two different moments of
// the scene.
constexpr int kFrames = 30;

// The largest difference of the three colour channels, with alpha left out. (10, 20, 30) against
// (12, 15, 30) gives 5.
int distance(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult near(Rgba seen, Rgba expected, int tolerance) {
    // The tolerance is inclusive: a difference equal to it still passes.
    if (distance(seen, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "saw (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ") within " << tolerance;
}

// Integer division picks the middle pixel of an odd size and the one just past the middle of an
// even size: width 5 and width 4 both give column 2.
Rgba centreOf(const Pixels& p) {
    return p.at(p.width / 2, p.height / 2);
}

std::filesystem::path sprite(const std::string& path) {
    return std::filesystem::path(QUORBEL_ASSETS_DIR) / "sprites" / path;
}
#endif

// One value for --scale with the picture size it must produce.
struct Scale {
    int scale;
    int width, height;
};

class Screenshot : public ::testing::TestWithParam<Scale> {};

TEST_P(Screenshot, ShowsTheBoardTheTrayAndTheBackdrop) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without the SDL backend";
#else
    const Scale s = GetParam();
    TempFolder folder;
    const auto file = folder.path() / "game.png";
    const auto run =
        runProgram({QUORBEL_BINARY, "--data-dir", (folder.path() / "data").string(), "--seed",
                    std::to_string(kSeed), "screenshot", file.string(), "--scene", "Game",
                    "--frames", std::to_string(kFrames), "--scale", std::to_string(s.scale)});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string error;
    const auto shot = engine::sdl::loadPicture(file, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, s.width);
    ASSERT_EQ(shot->height, s.height);

    // The same scene headless, same seed and frames: where everything is and how large.
    GameHarness game(kSeed);
    ASSERT_TRUE(game.load("Game"));
    game.engine().system<engine::Display>().setScreen({s.width, s.height});
    game.engine().system<engine::DrawList>(); // made before the frames, as the command does
    game.step(kFrames);
    const engine::Camera& camera = game.engine().system<engine::Display>().camera();
    const auto& items = game.engine().system<engine::DrawList>().items();
    auto drawnSize = [&](const std::string& source, engine::Vec3 world) {
        for (const auto& item : items)
            if (item.source == source && std::abs(item.placement.centre.x - world.x) < 1e-3f &&
                std::abs(item.placement.centre.y - world.y) < 1e-3f)
                return item.placement.size * camera.pixelsPerUnit();
        ADD_FAILURE() << source << " is not drawn at (" << world.x << ", " << world.y << ")";
        return engine::Vec2{};
    };
    auto pixelAt = [&](engine::Vec3 world) {
        const engine::Vec2 p = camera.worldToScreen(world);
        return shot->at(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // Every board square: its sprite's own centre colour, rasterised at its drawn size.
    const auto& squares = game.object("Canvas/Board").getComponent<quorbel::Grid>()->squares();
    ASSERT_EQ(squares.size(), 81u);
    int light = 0;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        SCOPED_TRACE("square " + std::to_string(i));
        const auto* square = squares[i]->getComponent<quorbel::GridSquare>();
        const std::string& tone = square->normalImage->sprite();
        light += tone == "board/square-light.svg" ? 1 : 0;
        const engine::Vec3 centre = squares[i]->position();
        const engine::Vec2 size = drawnSize(tone, centre);
        const auto raster =
            engine::sdl::rasterizeSvg(sprite(tone), static_cast<int>(std::ceil(size.x - 0.01f)),
                                      static_cast<int>(std::ceil(size.y - 0.01f)), error);
        ASSERT_TRUE(raster) << error;
        EXPECT_TRUE(near(pixelAt(centre), centreOf(*raster), 4));
    }
    EXPECT_EQ(light, 36) << "four light blocks of nine squares";

    // The tray's cells are near white.
    const auto& shape = *game.object("Canvas/Shape1").getComponent<quorbel::Shape>();
    for (const auto& cell : shape.cells()) {
        if (!cell->activeSelf()) continue;
        const Rgba c = pixelAt(cell->position());
        EXPECT_GT(std::min({c.r, c.g, c.b}), 200) << "a tray cell";
    }

    // The backdrop, as its sprite draws at full size, left of the board and between the
    // board and the tray.
    const auto backdrop =
        engine::sdl::rasterizeSvg(sprite("backdrop.svg"), s.width, s.height, error);
    ASSERT_TRUE(backdrop) << error;
    for (const auto& [fx, fy] : {std::pair{0.02f, 0.3f}, {0.5f, 0.7f}, {0.9f, 0.04f}}) {
        const int x = static_cast<int>(fx * static_cast<float>(s.width));
        const int y = static_cast<int>(fy * static_cast<float>(s.height));
        EXPECT_TRUE(near(shot->at(x, y), backdrop->at(x, y), 3))
            << "backdrop at " << x << ", " << y;
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Scales, Screenshot,
                         ::testing::Values(Scale{1, 540, 960}, Scale{2, 1080, 1920}),
                         [](const ::testing::TestParamInfo<Scale>& p) {
                             // Names the two instances x1 and x2 in place of a bare index.
                             return "x" + std::to_string(p.param.scale);
                         });

TEST(Screenshot, BadRequestsFailWithOneLine) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without the SDL backend";
#else
    TempFolder folder;
    const std::string data = (folder.path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"screenshot", (folder.path() / "a.png").string(), "--scene", "Nowhere"},
         2,
         "no scene 'Nowhere'"},
        {{"screenshot", (folder.path() / "no-folder" / "a.png").string()}, 1, "cannot write"},
        {{"screenshot", (folder.path() / "a.jpg").string()}, 2, "PNG"},
        {{"screenshot", (folder.path() / "a.png").string(), "--script",
          (folder.path() / "none.txt").string()},
         2,
         "no script file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{QUORBEL_BINARY, "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto out = runProgram(args);
        EXPECT_EQ(out.status, c.status) << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
        EXPECT_EQ(out.output.find('\n'), out.output.size() - 1) << out.output;
    }
#endif
}

} // namespace
