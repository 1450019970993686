// What may stand at the lock file's name, and the lock that is had there: a file (empty or
// not) is locked as it is; anything that cannot hold a lock (a folder, with what it holds,
// a symbolic link, whatever it leads to, a pipe) is set aside whole, never followed nor
// deleted, and a new lock file made in its place. Either way the lock is real: a second
// one on the folder is refused. Then the folder is held for as long as its path leads to it
// and its lock file is the one locked.
#include "engine/storage/data_folder_lock.hpp"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using testing_support::readBytes;
using testing_support::snapshot;
using testing_support::TempFolder;
using testing_support::writeBytes;

struct NameCase {
    const char* name;
    /// Puts something at `lock` in the data folder; `outside` is another folder.
    std::function<void(const fs::path& lock, const fs::path& outside)> make;
    bool setAside; ///< whether it makes room for a new lock file
};

const NameCase kNameCases[] = {
    {"Nothing", [](const fs::path&, const fs::path&) {}, false},
    {"AnEmptyFile", [](const fs::path& lock, const fs::path&) { writeBytes(lock, ""); }, false},
    {"AFileWithBytes", [](const fs::path& lock, const fs::path&) { writeBytes(lock, "kept\n"); },
     false},
    {"AnEmptyFolder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); },
     true},
    {"AFolderWithFiles",
     [](const fs::path& lock, const fs::path&) {
         fs::create_directories(lock / "inner");
         writeBytes(lock / "inner" / "notes.txt", "the player's\n");
     },
     true},
    {"ALinkToAFile",
     [](const fs::path& lock, const fs::path& outside) {
         writeBytes(outside / "target", "not ours\n");
         fs::create_symlink(outside / "target", lock);
     },
     true},
    {"ALinkToAFolder",
     [](const fs::path& lock, const fs::path& outside) {
         fs::create_directory(outside / "elsewhere");
         fs::create_directory_symlink(outside / "elsewhere", lock);
     },
     true},
    {"ALinkToNothing",
     [](const fs::path& lock, const fs::path& outside) {
         fs::create_symlink(outside / "missing", lock);
     },
     true},
    {"APipe",
     [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
     true},
};

class LockNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LockNames, AreLockedOrSetAsideWholeAndTheLockIsReal) {
    TempFolder data, outside;
    const fs::path lock = data.path() / DataFolderLock::fileName;
    GetParam().make(lock, outside.path());
    const auto outsideBefore = snapshot(outside.path());
    std::map<std::string, std::string> madeBefore;
    const bool folderBefore = fs::is_directory(fs::symlink_status(lock));
    if (folderBefore) madeBefore = snapshot(lock);
    const bool linkBefore = fs::is_symlink(fs::symlink_status(lock));
    const std::string linkTarget = linkBefore ? fs::read_symlink(lock).string() : "";
    const std::string bytesBefore =
        fs::is_regular_file(fs::symlink_status(lock)) ? readBytes(lock) : "";

    const DataFolderLock held(data.path());
    ASSERT_EQ(held.outcome(), DataFolderLock::Outcome::Held) << held.reason();
    EXPECT_FALSE(held.lost()) << *held.lost();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    const DataFolderLock second(data.path());
    EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::Taken) << second.reason();
    EXPECT_TRUE(second.setAside().empty()) << "a held lock file is never set aside";

    EXPECT_EQ(snapshot(outside.path()), outsideBefore) << "nothing followed";
    const fs::path kept = data.path() / (std::string(DataFolderLock::fileName) + ".damaged-1");
    if (!GetParam().setAside) {
        EXPECT_TRUE(held.setAside().empty());
        EXPECT_FALSE(fs::exists(fs::symlink_status(kept)));
        EXPECT_EQ(readBytes(lock), bytesBefore) << "a lock file is never written";
        return;
    }
    EXPECT_EQ(held.setAside(), kept);
    EXPECT_EQ(readBytes(lock), "");
    if (folderBefore) {
        EXPECT_EQ(snapshot(kept), madeBefore) << "the folder and all it held, kept";
    } else if (linkBefore) {
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(kept)));
        EXPECT_EQ(fs::read_symlink(kept).string(), linkTarget);
    } else {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept)));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, LockNames, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(HeldDataFolders, AreLostOnceTheirPathLeadsElsewhereAndHeldAgainWhenItLeadsBack) {
    TempFolder scratch;
    const fs::path data = scratch.path() / "data", aside = scratch.path() / "aside";
    const DataFolderLock held(data);
    ASSERT_EQ(held.outcome(), DataFolderLock::Outcome::Held) << held.reason();
    EXPECT_FALSE(held.lost());

    fs::rename(data, aside);
    ASSERT_TRUE(held.lost());
    EXPECT_NE(held.lost()->find("is no longer the one this game opened"), std::string::npos);
    fs::create_directory(data);
    EXPECT_TRUE(held.lost()) << "an empty folder in its place is another folder";
    fs::remove(data);
    fs::rename(aside, data);
    EXPECT_FALSE(held.lost()) << "moved back";

    fs::remove(data / DataFolderLock::fileName);
    ASSERT_TRUE(held.lost());
    EXPECT_NE(held.lost()->find("was removed or replaced"), std::string::npos);
    writeBytes(data / DataFolderLock::fileName, "");
    EXPECT_TRUE(held.lost()) << "a new lock file is not the one locked";
}

TEST(HeldDataFolders, ThatAreNotHeldAreNeverToBeWritten) {
    TempFolder data;
    const DataFolderLock first(data.path());
    const DataFolderLock second(data.path());
    ASSERT_EQ(second.outcome(), DataFolderLock::Outcome::Taken);
    EXPECT_EQ(second.lost(), second.reason());
}

} // namespace
