// Helper programs started without a shell: the argument list as given, and children reaped
// without ever blocking the game.
#include <cerrno>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/desktop/child_process.hpp"
#include "support/fake_children.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::FakeChildren;

struct WaitCase {
    const char* name;
    int answer; ///< see FakeChildren::answers
    std::size_t runningAfter;
};

class ReapAnswers : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ReapAnswers, EachWaitAnswerKeepsOrDropsTheChild) {
    auto fake = std::make_shared<FakeChildren>();
    engine::ChildProcesses children = fake->make();
    ASSERT_EQ(children.start("helper", {"a"}), std::nullopt);
    fake->answers[fake->lastPid()] = GetParam().answer;
    children.reap();
    EXPECT_EQ(children.running(), GetParam().runningAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, ReapAnswers,
                         ::testing::Values(WaitCase{"StillRunning", 0, 1}, WaitCase{"Ended", 1, 0},
                                           // reaped elsewhere, or SIGCHLD ignored
                                           WaitCase{"NoSuchChild", ECHILD, 0},
                                           WaitCase{"Interrupted", EINTR, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ChildProcessesForReal, AMissingProgramIsAnErrorAndLeavesNoChild) {
    engine::ChildProcesses children;
    const auto error = children.start("quorbel-no-such-program", {"x"});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("quorbel-no-such-program"), std::string::npos) << *error;
    EXPECT_EQ(children.running(), 0u);
}

TEST(ChildProcessesForReal, ArgumentsReachTheProgramUnparsed) {
    testing_support::TempFolder folder;
    const auto out = folder.path() / "out";
    const std::string tricky = "a b; echo $HOME `id` > /tmp/x | \"q\" '\n";
    engine::ChildProcesses children;
    ASSERT_EQ(
        children.start("sh", {"-c", "printf '%s' \"$2\" > \"$1\"", "sh", out.string(), tricky}),
        std::nullopt);
    ASSERT_EQ(children.running(), 1u);
    int status = 0;
    ASSERT_GT(::waitpid(-1, &status, 0), 0); // the test's only child
    EXPECT_EQ(testing_support::readBytes(out), tricky);
    children.reap(); // already reaped by the test: dropped, not waited for again
    EXPECT_EQ(children.running(), 0u);
}

TEST(ChildProcessesForReal, ProgramExistsLooksThroughPathAndAtPaths) {
    EXPECT_TRUE(engine::ChildProcesses::programExists("sh"));
    EXPECT_TRUE(engine::ChildProcesses::programExists("/bin/sh"));
    EXPECT_FALSE(engine::ChildProcesses::programExists("quorbel-no-such-program"));
    EXPECT_FALSE(engine::ChildProcesses::programExists("/bin"));
    EXPECT_FALSE(engine::ChildProcesses::programExists(""));
}

} // namespace
