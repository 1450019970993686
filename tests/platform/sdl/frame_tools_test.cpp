// The SDL backend's plain helpers, which need no SDL: the bounded cache of textures and
// fonts (by count, cost and age), the window's frame clock and its choice to wait for input.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/idle_gate.hpp"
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

TEST(LruCache, ForgetsWhatWasLastUsedBeforeAStamp) {
    Cache cache(8, 100);
    cache.setNow(1);
    cache.insert("a", 1, 1);
    cache.insert("b", 2, 1);
    cache.setNow(5);
    cache.insert("c", 3, 1);
    EXPECT_TRUE(cache.find("a")) << "used again at 5";
    cache.forgetUsedBefore(5);
    cache.setNow(6);
    EXPECT_EQ(keysIn(cache, {"a", "b", "c"}), (std::vector<std::string>{"a", "c"}));
    cache.forgetUsedBefore(6);
    EXPECT_EQ(cache.size(), 2u) << "both were looked up at 6 just now";
    cache.forgetUsedBefore(7);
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

TEST(IdleGate, WaitsOnlyAfterQuietFramesAndNoLongerThanTheWorkDue) {
    using engine::sdl::IdleGate;
    constexpr double kPeriod = 1.0 / 60;
    struct Case {
        const char* name;
        std::vector<bool> quiet; ///< the frames so far
        std::optional<double> untilWork;
        double wait;
    };
    const std::vector<Case> cases = {
        {"no frame yet", {}, std::nullopt, 0},
        {"too few quiet frames", {true, true}, std::nullopt, 0},
        {"quiet long enough, nothing due",
         {true, true, true},
         std::nullopt,
         IdleGate::kLongestWait},
        {"a busy frame starts the count again",
         {true, true, true, false, true, true},
         std::nullopt,
         0},
        {"work due sooner than the longest wait", {true, true, true, true}, 0.1, 0.1},
        {"work due later", {true, true, true}, 30.0, IdleGate::kLongestWait},
        {"work due within a frame: the grid", {true, true, true}, 0.01, 0},
        {"work due now", {true, true, true}, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdleGate gate;
        for (const bool quiet : c.quiet)
            gate.frameEnded(quiet);
        EXPECT_DOUBLE_EQ(gate.waitFor(c.untilWork, kPeriod), c.wait);
    }
}

} // namespace
