// The renderer a window gets on a desktop display: by default the accelerated one, unless
// it would be OpenGL drawn by the processor, found either without a context (no GPU
// device) or from the context's own renderer string; the player's explicit choice stands;
// --print-startup says which renderer runs and why. Needs a display (Xvfb will do).
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_program.hpp"
#include "support/temp_folder.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "platform/sdl/window.hpp"
#endif

namespace {

using testing_support::TempFolder;

#ifdef QUORBEL_HAVE_SDL
/// Why no window opens on an X display here, or empty when one does.
std::string noXDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return "needs an X display: DISPLAY is not set";
    engine::sdl::WindowOptions options;
    options.renderer = engine::sdl::RendererKind::Software;
    options.videoDriver = "x11";
    std::string why;
    if (engine::sdl::Window::open(options, why)) return {};
    return std::string("needs an X display: none opens at DISPLAY=") + display + " (" + why + ")";
}

class WindowRenderer : public ::testing::Test {
protected:
    TempFolder gpu;
    void SetUp() override {
        if (const std::string why = noXDisplay(); !why.empty()) GTEST_SKIP() << why;
    }
    std::unique_ptr<engine::sdl::Window> open(engine::sdl::RendererKind kind) {
        engine::sdl::WindowOptions options;
        options.renderer = kind;
        options.videoDriver = "x11";
        options.gpuDevices = gpu.path().string();
        std::string why;
        auto window = engine::sdl::Window::open(options, why);
        if (!window) ADD_FAILURE() << why;
        return window;
    }
};

TEST_F(WindowRenderer, WithoutAGpuDeviceTheDefaultIsSoftwareWithoutTouchingOpenGl) {
    const auto window = open(engine::sdl::RendererKind::Automatic);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isSoftware());
    EXPECT_EQ(window->rendererName(), "software");
    EXPECT_NE(window->rendererReason().find("no GPU device"), std::string::npos)
        << window->rendererReason();
}

TEST_F(WindowRenderer, WithADeviceTheOpenGlRendererStringDecides) {
    std::ofstream(gpu.path() / "renderD128");
    const auto window = open(engine::sdl::RendererKind::Automatic);
    ASSERT_TRUE(window);
    if (window->isSoftware())
        EXPECT_NE(window->rendererReason().find("is software OpenGL"), std::string::npos)
            << "'" << window->rendererReason() << "'";
    else
        EXPECT_EQ(window->rendererReason(), "") << "a real GPU is used";
    window->pushQuit();
}

TEST_F(WindowRenderer, ThePlayersChoiceStands) {
    const auto software = open(engine::sdl::RendererKind::Software);
    ASSERT_TRUE(software);
    EXPECT_TRUE(software->isSoftware());
    EXPECT_EQ(software->rendererReason(), "");
}
#endif

TEST(WindowRendererProgram, PrintStartupSaysWhichRendererRunsAndWhy) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without the SDL backend";
#else
    if (const std::string why = noXDisplay(); !why.empty()) GTEST_SKIP() << why;
    if (std::ifstream("/dev/dri/renderD128")) GTEST_SKIP() << "this machine has a GPU";
    TempFolder data;
    const auto out = testing_support::runProgram(
        {QUORBEL_BINARY, "--data-dir", data.path().string(), "--frames", "1", "--print-startup"},
        {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_NE(out.output.find("(software renderer: the accelerated one would be software OpenGL"),
              std::string::npos)
        << out.output;
#endif
}

} // namespace
