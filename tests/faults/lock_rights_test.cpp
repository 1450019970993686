// The lock file or the data folder as a run under another user left them, through the real
// program run by a player with fewer rights ("nobody" when the tests run as root, the
// tests' own user otherwise: the modes below refuse the owner too). A lock file the player
// may read but not write is locked all the same, so a second game is still refused; one
// the player cannot even open is set aside when no game holds it; and where no lock can be
// had the game does not start, in one line, writing nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/data_folder_lock.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using testing_support::snapshot;

constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kNoRights = fs::perms::none;
constexpr fs::perms kFolderOpen = fs::perms::all;
constexpr fs::perms kFolderClosed =
    fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);

enum class Ends { Plays, AlreadyRunning, CannotLock };

struct RightsCase {
    const char* name;
    enum { NoLockFile, LockFile, LockFolder } atName;
    fs::perms lockMode;   ///< of the lock file
    fs::perms folderMode; ///< of the data folder
    bool heldByAnotherGame;
    Ends ends;
    bool setAside; ///< the lock name set aside to make room
};

const RightsCase kCases[] = {
    {"AReadOnlyLockFile", RightsCase::LockFile, kReadOnly, kFolderClosed, false, Ends::Plays,
     false},
    {"AReadOnlyLockFileHeld", RightsCase::LockFile, kReadOnly, kFolderOpen, true,
     Ends::AlreadyRunning, false},
    {"AnUnopenableLockFile", RightsCase::LockFile, kNoRights, kFolderOpen, false, Ends::Plays,
     true},
    {"AnUnopenableLockFileHeld", RightsCase::LockFile, kNoRights, kFolderOpen, true,
     Ends::AlreadyRunning, false},
    {"AnUnopenableLockFileInAClosedFolder", RightsCase::LockFile, kNoRights, kFolderClosed, false,
     Ends::CannotLock, false},
    {"AFolderAtTheNameInAClosedFolder", RightsCase::LockFolder, kReadOnly, kFolderClosed, false,
     Ends::CannotLock, false},
    {"NoLockFileInAClosedFolder", RightsCase::NoLockFile, kReadOnly, kFolderClosed, false,
     Ends::CannotLock, false},
};

class LockRights : public ::testing::TestWithParam<RightsCase> {};

TEST_P(LockRights, LockTheFolderOrRefuseInOneLine) {
    const RightsCase& c = GetParam();
    std::vector<std::string> asPlayer;
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as nobody";
        asPlayer = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    testing_support::TempFolder scratch;
    fs::permissions(scratch.path(), fs::perms::all);
    const fs::path data = scratch.path() / "data";
    const fs::path lock = data / DataFolderLock::fileName;
    fs::create_directory(data);
    std::optional<DataFolderLock> other;
    if (c.atName == RightsCase::LockFolder) fs::create_directory(lock);
    if (c.atName == RightsCase::LockFile) {
        testing_support::writeBytes(lock, "");
        if (c.heldByAnotherGame) {
            other.emplace(data);
            ASSERT_EQ(other->outcome(), DataFolderLock::Outcome::Held) << other->reason();
        }
        fs::permissions(lock, c.lockMode);
    }
    fs::permissions(data, c.folderMode);
    struct stat lockBefore {};
    ::lstat(lock.c_str(), &lockBefore);
    const auto before = snapshot(data);

    std::vector<std::string> args = asPlayer;
    for (const std::string& arg :
         {std::string(QUORBEL_BINARY), std::string("--data-dir"), data.string(), std::string("run"),
          std::string("Game"), std::string("--frames"), std::string("3")})
        args.push_back(arg);
    const auto run = testing_support::runProgram(args);
    fs::permissions(data, fs::perms::all); // for the checks and the clean-up

    switch (c.ends) {
    case Ends::Plays:
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("ran 3 frames"), std::string::npos) << run.output;
        break;
    case Ends::AlreadyRunning:
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, "quorbel: the game is already running on the data folder " +
                                  data.string() +
                                  "; close it first (this one ends without saving)\n");
        break;
    case Ends::CannotLock:
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.output.starts_with("quorbel: cannot lock the data folder: ")) << run.output;
        EXPECT_TRUE(run.output.ends_with(" (this game ends without saving)\n")) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
        break;
    }
    if (c.ends != Ends::Plays) {
        EXPECT_EQ(snapshot(data), before) << "nothing written";
    }
    const fs::path kept = data / (std::string(DataFolderLock::fileName) + ".damaged-1");
    EXPECT_EQ(fs::exists(fs::symlink_status(kept)), c.setAside);
    if (c.setAside) {
        EXPECT_NE(run.output.find("set aside as " + kept.string()), std::string::npos)
            << run.output;
    } else if (c.atName == RightsCase::LockFile) {
        struct stat lockAfter {};
        ASSERT_EQ(::lstat(lock.c_str(), &lockAfter), 0);
        EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino) << "the same lock file";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, LockRights, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RightsCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
