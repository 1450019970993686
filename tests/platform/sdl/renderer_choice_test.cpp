// The automatic renderer choice: OpenGL drawn by the processor is recognised by its
// renderer string, and where no GPU device exists (or Mesa is told to draw in software)
// the software renderer is chosen without making an OpenGL context first.
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/renderer_choice.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::sdl::isSoftwareRasterizer;
using engine::sdl::softwareGlWithoutContext;

struct GlCase {
    std::string name;
    std::string glRenderer;
    bool software = false;
};

void PrintTo(const GlCase& c, std::ostream* os) {
    *os << c.name;
}

class GlRenderer : public ::testing::TestWithParam<GlCase> {};

TEST_P(GlRenderer, IsRecognised) {
    EXPECT_EQ(isSoftwareRasterizer(GetParam().glRenderer), GetParam().software)
        << GetParam().glRenderer;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlRenderer,
    ::testing::Values(GlCase{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      GlCase{"softpipe", "softpipe", true},
                      GlCase{"oldMesa", "Mesa X11 Software Rasterizer", true},
                      GlCase{"swiftShader", "Google SwiftShader", true},
                      GlCase{"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      GlCase{"amd", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                      GlCase{"nvidia", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                      GlCase{"empty", "", false}),
    [](const auto& p) { return p.param.name; });

TEST(RendererChoice, NoGpuDeviceMeansSoftwareOpenGl) {
    testing_support::TempFolder dri;
    const std::string folder = dri.path().string();
    EXPECT_NE(softwareGlWithoutContext("x11", nullptr, folder), std::nullopt) << "empty";
    EXPECT_NE(softwareGlWithoutContext("x11", nullptr, folder + "/missing"), std::nullopt);
    std::ofstream(dri.path() / "renderD128");
    EXPECT_EQ(softwareGlWithoutContext("x11", nullptr, folder), std::nullopt);
    EXPECT_EQ(softwareGlWithoutContext("wayland", "0", folder), std::nullopt);
    const auto told = softwareGlWithoutContext("x11", "1", folder);
    ASSERT_TRUE(told) << "Mesa told to draw in software";
    EXPECT_NE(told->find("LIBGL_ALWAYS_SOFTWARE"), std::string::npos) << *told;
}

TEST(RendererChoice, OtherVideoDriversAreLeftToSdl) {
    testing_support::TempFolder emptyDri;
    for (const char* driver : {"offscreen", "cocoa", "windows", "kmsdrm", ""})
        EXPECT_EQ(softwareGlWithoutContext(driver, "1", emptyDri.path().string()), std::nullopt)
            << driver;
}

} // namespace
