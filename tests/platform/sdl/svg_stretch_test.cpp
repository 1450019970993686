// A sprite drawn into a box of another shape than its picture is rasterised stretched to
// exactly that box, so that the painter draws it one to one: the root of its SVG text is
// rewritten to fill the box, and the picture's halves land on the box's halves.
#ifdef QUORBEL_HAVE_SDL
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/pixels.hpp"
#include "platform/sdl/svg_root.hpp"
#include "support/game_harness.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::sdl::Pixels;
using engine::sdl::svgRootAttribute;
using engine::sdl::svgStretchedTo;

TEST(SvgStretchedTo, RewritesOnlyTheRootsSizeAndAspect) {
    struct Case {
        const char* name;
        std::string svg;
        std::optional<std::string> root; ///< the root start tag wanted, nullopt for none
    };
    const Case cases[] = {
        {"a viewBox and a size",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="120" viewBox="0 0 400 120"><g/></svg>)",
         R"(<svg width="36" height="11" preserveAspectRatio="none" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 120">)"},
        {"its own aspect rule replaced",
         R"(<svg viewBox='0 0 2 1' preserveAspectRatio="xMidYMid slice"><g/></svg>)",
         R"(<svg width="36" height="11" preserveAspectRatio="none" viewBox='0 0 2 1'>)"},
        {"a viewBox made from a plain size",
         R"(<?xml version="1.0"?><svg width="30px" height="10"><g/></svg>)",
         R"(<svg width="36" height="11" preserveAspectRatio="none" viewBox="0 0 30 10">)"},
        {"a size in other units cannot be mapped", R"(<svg width="3cm" height="1cm"><g/></svg>)",
         std::nullopt},
        {"a size that is not a length", R"(<svg width="nan" height="inf"><g/></svg>)",
         std::nullopt},
        {"no root element", R"(<svgish viewBox="0 0 1 1"/>)", std::nullopt},
        {"a root that is not well formed", R"(<svg viewBox="0 0 1 1)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = svgStretchedTo(c.svg, 36, 11);
        ASSERT_EQ(out.has_value(), c.root.has_value());
        if (!out) continue;
        EXPECT_NE(out->find(*c.root), std::string::npos) << *out;
        EXPECT_EQ(out->substr(out->size() - 10), "<g/></svg>") << "the content stays";
        EXPECT_EQ(svgRootAttribute(*out, "width"), "36");
        EXPECT_EQ(svgRootAttribute(*out, "height"), "11");
    }
    EXPECT_FALSE(svgStretchedTo(cases[0].svg, 0, 11)) << "no box to fill";
}

TEST(SvgRootAttribute, ReadsWholeNamesOfTheRootOnly) {
    const std::string svg = R"(<svg data-viewBox="1" viewBox = '0 0 4 2'><rect width="9"/></svg>)";
    EXPECT_EQ(svgRootAttribute(svg, "viewBox"), "0 0 4 2");
    EXPECT_EQ(svgRootAttribute(svg, "width"), "") << "the rect's is not the root's";
}

// Left half red, right half blue, on a square picture.
const std::string kHalves =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
<rect width="10" height="20" fill="#ff0000"/><rect x="10" width="10" height="20" fill="#0000ff"/></svg>)svg";

Pixels rasterised(const std::string& svg, int width, int height) {
    testing_support::TempFolder scratch;
    testing_support::writeBytes(scratch.path() / "picture.svg", svg);
    std::string error;
    const auto pixels =
        engine::sdl::rasterizeSvg(scratch.path() / "picture.svg", width, height, error);
    EXPECT_TRUE(pixels) << error;
    return pixels ? *pixels : Pixels{};
}

TEST(SvgRasterised, FillsABoxOfAnotherShapeExactly) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case c : {Case{"wider", 40, 10}, Case{"taller", 12, 30}, Case{"its own", 16, 16},
                         Case{"a pixel lower", 20, 19}}) {
        SCOPED_TRACE(c.name);
        const Pixels p = rasterised(kHalves, c.width, c.height);
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        for (const int y : {0, c.height / 2, c.height - 1}) {
            EXPECT_EQ(p.at(0, y), (engine::sdl::Rgba{255, 0, 0, 255}));
            EXPECT_EQ(p.at(c.width / 2 - 1, y), (engine::sdl::Rgba{255, 0, 0, 255}));
            EXPECT_EQ(p.at(c.width / 2, y), (engine::sdl::Rgba{0, 0, 255, 255}));
            EXPECT_EQ(p.at(c.width - 1, y), (engine::sdl::Rgba{0, 0, 255, 255}));
        }
    }
}

TEST(SvgRasterised, APictureThatCannotBeMappedKeepsItsOwnShape) {
    std::string svg = kHalves;
    svg.replace(svg.find(R"( width="20" height="20" viewBox="0 0 20 20")"), 42,
                R"( width="2cm" height="2cm")");
    const Pixels p = rasterised(svg, 40, 10);
    EXPECT_EQ(p.width, p.height) << "drawn scaled by the painter instead";
}

} // namespace
#endif
