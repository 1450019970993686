// Large sprites kept on disk between runs: what is read back is exactly what was
// rasterised, anything that does not match its key or checksum is a miss and goes, the
// folder keeps only the newest entries, and a folder that cannot be written costs nothing.
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "game/keys/stored_keys.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/raster_cache.hpp"
#include "support/game_harness.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::sdl::Pixels;
using engine::sdl::RasterCache;
using testing_support::TempFolder;

// Translucent shapes and a gradient: every channel, alpha included, varies over the picture.
const std::string kSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
<defs><linearGradient id="g"><stop offset="0" stop-color="#1af"/>
<stop offset="1" stop-color="#f51" stop-opacity="0.4"/></linearGradient></defs>
<rect width="10" height="10" fill="url(#g)"/>
<circle cx="4" cy="6" r="3" fill="#3c3" fill-opacity="0.6"/></svg>)svg";

/// The test picture rasterised at a size, as the sprites are.
Pixels rasterised(int width, int height, const std::string& svg = kSvg) {
    TempFolder scratch;
    testing_support::writeBytes(scratch.path() / "picture.svg", svg);
    std::string error;
    auto pixels = engine::sdl::rasterizeSvg(scratch.path() / "picture.svg", width, height, error);
    EXPECT_TRUE(pixels) << error;
    return pixels ? *pixels : Pixels{};
}

bool samePixels(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.data == b.data;
}

/// The raster cache's entries; the folder also holds other caches' files.
std::vector<fs::path> entriesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec))
        if (item.path().extension() == ".rgba") out.push_back(item.path());
    std::sort(out.begin(), out.end());
    return out;
}

class RasterCacheTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path cacheFolder = folder.path() / "cache";
    RasterCache cache{cacheFolder};
};

TEST_F(RasterCacheTest, WhatIsReadBackIsExactlyWhatWasRasterised) {
    // A square picture asked for at 300 x 260 is stretched to fill all of it.
    const Pixels original = rasterised(300, 260);
    ASSERT_EQ(original.width, 300);
    ASSERT_EQ(original.height, 260);
    EXPECT_FALSE(cache.load("ui/panel.svg", kSvg, 300, 260)) << "nothing kept yet";
    ASSERT_TRUE(cache.store("ui/panel.svg", kSvg, 300, 260, original));
    ASSERT_EQ(entriesIn(cacheFolder).size(), 1u);

    RasterCache nextRun(cacheFolder);
    const auto kept = nextRun.load("ui/panel.svg", kSvg, 300, 260);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(samePixels(*kept, original));
}

TEST_F(RasterCacheTest, AnEntryServesOnlyItsOwnPictureFileAndSize) {
    ASSERT_TRUE(cache.store("ui/panel.svg", kSvg, 300, 260, rasterised(300, 260)));
    const std::string edited = kSvg.substr(0, kSvg.size() - 6) + "<g/></svg>";
    EXPECT_FALSE(cache.load("ui/panel.svg", edited, 300, 260)) << "the picture was edited";
    EXPECT_FALSE(cache.load("ui/other.svg", kSvg, 300, 260)) << "another sprite";
    EXPECT_FALSE(cache.load("ui/panel.svg", kSvg, 301, 260)) << "another width";
    EXPECT_FALSE(cache.load("ui/panel.svg", kSvg, 300, 259)) << "another height";
    EXPECT_TRUE(cache.load("ui/panel.svg", kSvg, 300, 260)) << "the entry is still there";
}

TEST_F(RasterCacheTest, ADamagedOrForeignEntryIsAMissAndIsRemoved) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"one pixel changed", [](std::string& b) { b[b.size() - 5] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 100); }},
        {"one byte more", [](std::string& b) { b += 'x'; }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another magic", [](std::string& b) { b[3] = '9'; }},
        {"the path's bytes changed", [](std::string& b) { b[24] ^= 0x01; }},
        {"garbage of the right size",
         [](std::string& b) { std::fill(b.begin(), b.end(), '\xa5'); }},
    };
    const Pixels original = rasterised(256, 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cache.store("backdrop.svg", kSvg, 256, 256, original));
        const auto entries = entriesIn(cacheFolder);
        ASSERT_EQ(entries.size(), 1u);
        std::string bytes = testing_support::readBytes(entries[0]);
        c.damage(bytes);
        testing_support::writeBytes(entries[0], bytes);

        EXPECT_FALSE(cache.load("backdrop.svg", kSvg, 256, 256));
        EXPECT_TRUE(entriesIn(cacheFolder).empty()) << "the damaged entry is removed";
    }
}

TEST_F(RasterCacheTest, SmallSpritesAreNotKept) {
    EXPECT_FALSE(cache.store("cells/cell.svg", kSvg, 255, 256, rasterised(255, 256)));
    EXPECT_FALSE(fs::exists(cacheFolder));
    EXPECT_FALSE(cache.load("cells/cell.svg", kSvg, 255, 256));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenIsNotUsedAndNothingFails) {
    testing_support::writeBytes(cacheFolder, "a file where the folder would be");
    const Pixels original = rasterised(256, 256);
    EXPECT_FALSE(cache.store("backdrop.svg", kSvg, 256, 256, original));
    EXPECT_FALSE(cache.store("backdrop.svg", kSvg, 256, 256, original));
    EXPECT_FALSE(cache.load("backdrop.svg", kSvg, 256, 256));
    EXPECT_EQ(testing_support::readBytes(cacheFolder), "a file where the folder would be");
}

TEST_F(RasterCacheTest, TheFolderKeepsTheNewestEntriesAndTidiesKilledWrites) {
    Pixels pixels;
    pixels.width = pixels.height = 256;
    pixels.data.assign(256 * 256, engine::sdl::Rgba{10, 20, 30, 40});
    const auto spriteName = [](std::size_t i) {
        return "decorations/d" + std::to_string(i) + ".svg";
    };
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (std::size_t i = 0; i < RasterCache::kMaxEntries; ++i) {
        ASSERT_TRUE(cache.store(spriteName(i), kSvg, 256, 256, pixels));
        // Entry i is older than entry i + 1, all of them older than the next store.
        for (const fs::path& entry : entriesIn(cacheFolder))
            if (fs::last_write_time(entry) > past + std::chrono::minutes(1))
                fs::last_write_time(entry, past + std::chrono::seconds(static_cast<int>(i)));
    }
    // A write of a run killed long ago (no such process) and one of this very process.
    const fs::path killed = cacheFolder / "0123456789abcdef.rgba.tmp-999999999";
    const fs::path running =
        cacheFolder / ("fedcba9876543210.rgba.tmp-" + std::to_string(::getpid()));
    testing_support::writeBytes(killed, "half an entry");
    testing_support::writeBytes(running, "an entry being written");

    ASSERT_TRUE(cache.store("decorations/newest.svg", kSvg, 256, 256, pixels));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running)) << "a live process's write is left alone";
    fs::remove(running);
    EXPECT_EQ(entriesIn(cacheFolder).size(), RasterCache::kMaxEntries);
    EXPECT_FALSE(cache.load(spriteName(0), kSvg, 256, 256)) << "the oldest went";
    EXPECT_TRUE(cache.load(spriteName(1), kSvg, 256, 256));
    EXPECT_TRUE(cache.load("decorations/newest.svg", kSvg, 256, 256));
}

class SpritesWithARasterCache : public ::testing::Test, public testing_support::GameHarness {};

TEST_F(SpritesWithARasterCache, ALaterRunDrawsTheKeptPixelsInsteadOfRasterising) {
    // The three pictures must be alike: without the first-run hint's moving hand.
    engine().prefs().setInt(quorbel::keys::kHintSeen, 1);
    ASSERT_TRUE(engine().loadSceneNow("Game"));
    TempFolder folder;
    const fs::path cacheFolder = folder.path() / "cache";
    const auto picture = [&](std::optional<fs::path> cache, std::size_t& hits) {
        std::string error;
        engine::sdl::OffscreenOptions options;
        options.rasterCacheFolder = cache;
        auto canvas = engine::sdl::OffscreenRenderer::create(engine(), {540, 960}, error, options);
        EXPECT_TRUE(canvas) << error;
        if (!canvas) return Pixels{};
        step(1); // the draw list follows the scene at the end of a frame
        canvas->draw();
        hits = canvas->rasterCacheHits();
        return canvas->read();
    };

    std::size_t hits = 0;
    const Pixels withoutCache = picture(std::nullopt, hits);
    EXPECT_FALSE(fs::exists(cacheFolder));
    const Pixels firstRun = picture(cacheFolder, hits);
    EXPECT_EQ(hits, 0u);
    EXPECT_FALSE(entriesIn(cacheFolder).empty()) << "the backdrop is kept";
    const Pixels laterRun = picture(cacheFolder, hits);
    EXPECT_EQ(hits, entriesIn(cacheFolder).size()) << "every kept sprite is read back";
    EXPECT_TRUE(samePixels(firstRun, withoutCache));
    EXPECT_TRUE(samePixels(laterRun, withoutCache)) << "the same picture on the screen";
    EXPECT_EQ(errors(), "");
}

} // namespace
#endif
