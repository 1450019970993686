// The remembered font files: fontconfig is asked once, then the memo answers for as long
// as the file it named is still the same file; a changed, removed or foreign file, a
// damaged memo or a request to forget means asking again; a folder that cannot be written
// only means asking every time.
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/font_memo.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::sdl::FontMemo;
namespace fs = std::filesystem;

class FontMemoTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    fs::path font = folder.path() / "fonts" / "Sans.ttf";
    fs::path cache = folder.path() / "cache";
    int asked = 0;

    void SetUp() override {
        fs::create_directories(font.parent_path());
        std::ofstream(font) << "a font";
    }
    FontMemo memo(std::optional<fs::path> where) {
        return FontMemo(std::move(where), [this](const std::string& pattern) {
            ++asked;
            return pattern == "none" ? std::nullopt : std::optional<fs::path>(font);
        });
    }
};

TEST_F(FontMemoTest, FontconfigIsAskedOnceAcrossRuns) {
    EXPECT_EQ(memo(cache).find("sans-serif"), font);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(memo(cache).find("sans-serif"), font) << "the next run";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(memo(cache).find("sans-serif:bold"), font) << "another pattern is asked for";
    EXPECT_EQ(memo(cache).find("sans-serif"), font) << "and both are kept";
    EXPECT_EQ(asked, 2);
}

TEST_F(FontMemoTest, ForgettingAsksAgain) {
    memo(cache).find("sans-serif");
    EXPECT_EQ(memo(cache).find("sans-serif", true), font);
    EXPECT_EQ(asked, 2);
}

TEST_F(FontMemoTest, NoFontIsNotRemembered) {
    EXPECT_EQ(memo(cache).find("none"), std::nullopt);
    EXPECT_EQ(memo(cache).find("none"), std::nullopt);
    EXPECT_EQ(asked, 2);
}

struct Change {
    std::string name;
    std::function<void(const fs::path& font, const fs::path& memoFile)> apply;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class FontMemoChange : public FontMemoTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FontMemoChange, MeansAskingAgain) {
    memo(cache).find("sans-serif");
    GetParam().apply(font, cache / "fonts.txt");
    if (!fs::exists(font)) std::ofstream(font) << "a font";
    EXPECT_EQ(memo(cache).find("sans-serif"), font);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(memo(cache).find("sans-serif"), font) << "remembered anew";
    EXPECT_EQ(asked, 2);
}

void setMemo(const fs::path& memoFile, const std::string& text) {
    std::ofstream(memoFile, std::ios::trunc) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontMemoChange,
    ::testing::Values(
        Change{"fontGrew", [](const fs::path& f,
                              const fs::path&) { std::ofstream(f, std::ios::app) << " and more"; }},
        Change{"fontTouched",
               [](const fs::path& f, const fs::path&) {
                   fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1));
               }},
        Change{"fontRemoved", [](const fs::path& f, const fs::path&) { fs::remove(f); }},
        Change{"memoDamaged",
               [](const fs::path&, const fs::path& m) { setMemo(m, "quorbel fonts 1\nsans"); }},
        Change{"memoForeign", [](const fs::path&, const fs::path& m) { setMemo(m, "hello\n"); }},
        Change{"memoRelativePath",
               [](const fs::path&, const fs::path& m) {
                   setMemo(m, "quorbel fonts 1\nsans-serif\tSans.ttf\t6\t0\n");
               }},
        Change{"memoHuge",
               [](const fs::path&, const fs::path& m) {
                   setMemo(m, "quorbel fonts 1\n" + std::string(FontMemo::kMaxBytes, 'x'));
               }}),
    [](const auto& p) { return p.param.name; });

TEST_F(FontMemoTest, WithoutAWritableFolderItAsksEveryTime) {
    std::ofstream(folder.path() / "file") << "in the way";
    for (const auto& where :
         {std::optional<fs::path>(folder.path() / "file" / "cache"), std::optional<fs::path>()}) {
        asked = 0;
        EXPECT_EQ(memo(where).find("sans-serif"), font);
        EXPECT_EQ(memo(where).find("sans-serif"), font);
        EXPECT_EQ(asked, 2);
    }
}

} // namespace
