// The best-score file survives a save cut short: a child process saves ever higher scores
// and is killed at random moments; the file always reads, and holds either the last score
// the child finished saving or the one it was saving.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/scoring/BinaryDataStream.hpp"
#include "support/game_harness.hpp"

namespace quorbel {
namespace {

/// Saves last + 1, last + 2, ... and writes one byte to `done` after each finished save.
[[noreturn]] void saveUntilKilled(engine::Engine& engine, std::int32_t last, int done) {
    try {
        for (std::int32_t next = last + 1;; ++next) {
            BinaryDataStream::Save(engine, BestScoreData{next}, "bsdat");
            const char byte = 1;
            if (::write(done, &byte, 1) != 1) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

TEST(BestScoreFileKilled, ASaveCutShortLeavesTheOldScoreOrTheNewOne) {
    testing_support::GameHarness game;
    engine::Engine& engine = game.engine();
    BinaryDataStream::Save(engine, BestScoreData{1}, "bsdat");
    std::int32_t last = 1;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> pause(0, 5000); // microseconds
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    for (int round = 0; round < 300 && std::chrono::steady_clock::now() < until; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(engine, last, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed on its own, status " << status;

        std::int32_t finished = 0;
        char bytes[256];
        for (ssize_t n; (n = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0;)
            finished += static_cast<std::int32_t>(n);
        ::close(pipeEnds[0]);

        const auto read = BinaryDataStream::Read(engine, "bsdat");
        ASSERT_TRUE(read) << "round " << round << ": the file does not read";
        // The last finished save, or the one under way if its rename was done.
        EXPECT_GE(read->score, last + finished) << "round " << round;
        EXPECT_LE(read->score, last + finished + 1) << "round " << round;
        last = read->score;
    }
    for (const auto& line : engine.log().lines())
        EXPECT_FALSE(line.text.starts_with("Read filed")) << line.text;
}

} // namespace
} // namespace quorbel
