// The decorations' pictures paint only their shapes: rasterised as the game draws them,
// no dark cut-out disc is painted, and nothing reaches the picture's edges, so that every
// picture sits inside its round button.
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/pixels.hpp"

namespace {

TEST(DecorationArt, EachPicturePaintsNoDarkBackdropAndKeepsClearOfItsEdges) {
    const auto folder = std::filesystem::path(QUORBEL_ASSETS_DIR) / "sprites" / "decorations";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const auto p = engine::sdl::rasterizeSvg(entry.path(), 128, 128, error);
        ASSERT_TRUE(p) << error;
        ++pictures;
        int dark = 0, atEdge = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                const engine::sdl::Rgba c = p->at(x, y);
                if (c.a < 128) continue;
                // The backdrop's navy, painted to cut a shape, would show as a dark patch.
                if (std::max({c.r, c.g, c.b}) < 70) ++dark;
                if (x == 0 || y == 0 || x == p->width - 1 || y == p->height - 1) ++atEdge;
            }
        EXPECT_EQ(dark, 0) << "opaque dark pixels";
        EXPECT_EQ(atEdge, 0) << "opaque pixels at the edge";
    }
    EXPECT_EQ(pictures, 12);
}

} // namespace
#endif
