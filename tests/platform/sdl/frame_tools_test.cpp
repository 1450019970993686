// The SDL backend's plain helpers, which need no SDL: the bounded cache of textures and
// fonts, and the window's frame clock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/lru_cache.hpp"

namespace {

using engine::sdl::FramePacer;
using Cache = engine::sdl::LruCache<std::string, int>;

std::vector<std::string> keysIn(Cache& cache, const std::vector<std::string>& candidates) {
    std::vector<std::string> present;
    for (const auto& k : candidates)
        if (cache.find(k)) present.push_back(k);
    return present;
}

TEST(LruCache, ForgetsTheLeastRecentlyUsedFirstByCountAndByCost) {
    struct Case {
        const char* name;
        std::size_t maxEntries, maxCost;
        std::vector<std::pair<std::string, std::size_t>> inserts; ///< key, cost; "?k" looks k up
        std::vector<std::string> kept;
        std::size_t cost;
    };
    const std::vector<Case> cases = {
        {"within bounds", 3, 100, {{"a", 1}, {"b", 1}, {"c", 1}}, {"a", "b", "c"}, 3},
        {"count bound drops the oldest", 2, 100, {{"a", 1}, {"b", 1}, {"c", 1}}, {"b", "c"}, 2},
        {"a lookup keeps an entry",
         2,
         100,
         {{"a", 1}, {"b", 1}, {"?a", 0}, {"c", 1}},
         {"a", "c"},
         2},
        {"cost bound drops as many as needed", 10, 10, {{"a", 4}, {"b", 4}, {"c", 9}}, {"c"}, 9},
        {"the newest stays even over budget", 10, 10, {{"a", 4}, {"big", 50}}, {"big"}, 50},
        {"replacing a key replaces its cost",
         10,
         10,
         {{"a", 8}, {"a", 2}, {"b", 8}},
         {"a", "b"},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cache cache(c.maxEntries, c.maxCost);
        int value = 0;
        for (const auto& [key, cost] : c.inserts) {
            if (key.starts_with("?"))
                ASSERT_NE(cache.find(key.substr(1)), nullptr);
            else
                EXPECT_EQ(cache.insert(key, ++value, cost), value);
        }
        EXPECT_EQ(cache.cost(), c.cost);
        EXPECT_EQ(cache.size(), c.kept.size());
        EXPECT_EQ(keysIn(cache, {"a", "b", "c", "big"}), c.kept);
    }
}

TEST(LruCache, ClearForgetsEverything) {
    Cache cache(4, 100);
    cache.insert("a", 1, 5);
    cache.clear();
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.cost(), 0u);
}

TEST(FramePacer, KeepsAFixedGridAndDropsFramesItCannotCatchUp) {
    struct Case {
        const char* name;
        std::vector<double> frameEnds; ///< when each frame's work ends, in periods
        std::vector<double> wakes;     ///< the wake times handed out, in periods
    };
    const std::vector<Case> cases = {
        {"quick frames sleep to the grid", {0.1, 1.2, 2.05}, {1, 2, 3}},
        {"a late wake-up does not shift the grid", {0.1, 1.6, 2.1}, {1, 2, 3}},
        {"a frame over its slot starts the next at once", {0.1, 2.5, 3.1}, {1, 2, 3}},
        {"over a whole period late: the grid moves to now", {0.1, 3.5, 3.7}, {1, 3.5, 4.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(1.0);
        pacer.start(0);
        std::vector<double> wakes;
        for (double end : c.frameEnds)
            wakes.push_back(pacer.wakeTime(end));
        ASSERT_EQ(wakes.size(), c.wakes.size());
        for (std::size_t i = 0; i < wakes.size(); ++i)
            EXPECT_DOUBLE_EQ(wakes[i], c.wakes[i]) << i;
    }
}

} // namespace
