#include "engine/storage/atomic_file.hpp"

#include "support/file_size_limit.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::readBytes;
using testing_support::snapshot;
using testing_support::TempFolder;
using testing_support::writeBytes;
namespace fs = std::filesystem;
using namespace std::string_view_literals;

std::string reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

class AtomicFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder.path() / "data.bin";
};

TEST_F(AtomicFileTest, WritesAndReadsBackExactBytesLeavingOnlyTheFile) {
    const std::string cases[] = {
        "", "first", std::string("with\0nul\xff\xfe bytes"sv),
        std::string(1 << 20, 'q'), // several write() calls' worth
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        ASSERT_EQ(engine::writeFileAtomically(file, bytes), std::nullopt);
        std::string read = "stale";
        const auto result = engine::readWholeFile(file, read, bytes.size());
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(read, bytes);
        EXPECT_EQ(snapshot(folder.path()).size(), 1u) << "only the target may remain";
    }
}

TEST_F(AtomicFileTest, TemporaryFileIsBesideTheTargetAndNamedAfterIt) {
    const fs::path tmp = engine::temporaryPathFor(file);
    EXPECT_EQ(tmp.parent_path(), file.parent_path());
    EXPECT_EQ(tmp.filename().string(), "data.bin.tmp-" + std::to_string(::getpid()));
}

struct WriteFailureCase {
    const char* name;
    /// Prepares the folder and returns the file to write.
    std::function<fs::path(const fs::path& folder)> setUp;
    int expectedErrno;
};

class WriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {
protected:
    TempFolder folder;
};

TEST_P(WriteFailureTest, ReportsFileAndReasonAndChangesNothing) {
    const fs::path target = GetParam().setUp(folder.path());
    const auto before = snapshot(folder.path());

    const auto error = engine::writeFileAtomically(target, "new content");

    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(target.string()), std::string::npos) << *error;
    EXPECT_NE(error->find(reason(GetParam().expectedErrno)), std::string::npos) << *error;
    EXPECT_EQ(snapshot(folder.path()), before) << "old content kept, no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    AtomicFile, WriteFailureTest,
    ::testing::Values(WriteFailureCase{"FolderMissing",
                                       [](const fs::path& f) { return f / "gone" / "data"; },
                                       ENOENT},
                      WriteFailureCase{"FolderIsAFile",
                                       [](const fs::path& f) {
                                           writeBytes(f / "plain", "a file");
                                           return f / "plain" / "data";
                                       },
                                       ENOTDIR},
                      WriteFailureCase{"TargetIsAFolder",
                                       [](const fs::path& f) {
                                           fs::create_directory(f / "data");
                                           writeBytes(f / "data" / "inside", "keep");
                                           return f / "data";
                                       },
                                       EISDIR},
                      WriteFailureCase{"TemporaryPathTaken",
                                       [](const fs::path& f) {
                                           writeBytes(f / "data", "old content");
                                           fs::create_directory(
                                               engine::temporaryPathFor(f / "data"));
                                           return f / "data";
                                       },
                                       EISDIR}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AtomicFileTest, WriteFailingPartWayKeepsOldContentAndRemovesTemporaryFile) {
    writeBytes(file, "old content");
    std::optional<std::string> error;
    {
        const testing_support::FileSizeLimit limit(4096);
        error = engine::writeFileAtomically(file, std::string(3 * 4096, 'n'));
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(reason(EFBIG)), std::string::npos) << *error;
    EXPECT_EQ(readBytes(file), "old content");
    EXPECT_EQ(snapshot(folder.path()).size(), 1u);
}

TEST_F(AtomicFileTest, ReadRefusesFilesOverTheLimitWithoutReadingThem) {
    constexpr std::size_t limit = 100;
    struct Case {
        std::size_t size;
        engine::ReadStatus expected;
    };
    for (const Case c : {Case{0, engine::ReadStatus::Ok}, Case{limit, engine::ReadStatus::Ok},
                         Case{limit + 1, engine::ReadStatus::TooLarge}}) {
        SCOPED_TRACE(c.size);
        writeBytes(file, std::string(c.size, 'x'));
        std::string read = "stale";
        const auto result = engine::readWholeFile(file, read, limit);
        EXPECT_EQ(result.status, c.expected);
        if (c.expected == engine::ReadStatus::Ok) {
            EXPECT_EQ(read, std::string(c.size, 'x'));
        } else {
            EXPECT_TRUE(read.empty());
            EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("limit"), std::string::npos) << result.error;
        }
    }
}

TEST_F(AtomicFileTest, ReadTellsMissingFromOtherFailures) {
    writeBytes(folder.path() / "plain", "a file");
    fs::create_directory(folder.path() / "sub");
    struct Case {
        fs::path path;
        engine::ReadStatus expected;
    };
    for (const auto& c : {Case{folder.path() / "missing", engine::ReadStatus::Missing},
                          Case{folder.path() / "sub", engine::ReadStatus::Failed},
                          // Under a file there is no file either (ENOTDIR).
                          Case{folder.path() / "plain" / "data", engine::ReadStatus::Missing}}) {
        SCOPED_TRACE(c.path.string());
        std::string read = "stale";
        const auto result = engine::readWholeFile(c.path, read, 1000);
        EXPECT_EQ(result.status, c.expected);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(read.empty());
        EXPECT_NE(result.error.find(c.path.string()), std::string::npos) << result.error;
    }
}

TEST_F(AtomicFileTest, SetAsideTakesTheFirstFreeNumberAndNeverReplacesACopy) {
    writeBytes(file, "damaged 1");
    EXPECT_EQ(engine::setAsideDamagedFile(file), folder.path() / "data.bin.damaged-1");

    writeBytes(folder.path() / "data.bin.damaged-2", "kept earlier");
    writeBytes(file, "damaged 3");
    EXPECT_EQ(engine::setAsideDamagedFile(file), folder.path() / "data.bin.damaged-3");

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readBytes(folder.path() / "data.bin.damaged-1"), "damaged 1");
    EXPECT_EQ(readBytes(folder.path() / "data.bin.damaged-2"), "kept earlier");
    EXPECT_EQ(readBytes(folder.path() / "data.bin.damaged-3"), "damaged 3");
}

TEST_F(AtomicFileTest, SetAsideOfAMissingFileGivesAnEmptyPath) {
    EXPECT_EQ(engine::setAsideDamagedFile(file), fs::path());
    EXPECT_TRUE(snapshot(folder.path()).empty());
}

TEST_F(AtomicFileTest, TheWriteHookSeesEachWriteAndCanRefuseIt) {
    writeBytes(file, "old content");
    std::vector<std::string> seen;
    int refuseWith = EROFS;
    engine::setWriteHook([&](const fs::path& target, std::string_view bytes) {
        seen.push_back(target.filename().string() + ":" + std::string(bytes));
        return refuseWith;
    });
    const auto refused = engine::writeFileAtomically(file, "new");
    refuseWith = 0;
    const auto written = engine::writeFileAtomically(file, "newer");
    engine::setWriteHook({});
    const auto unhooked = engine::writeFileAtomically(file, "newest");

    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(reason(EROFS)), std::string::npos) << *refused;
    EXPECT_FALSE(written);
    EXPECT_FALSE(unhooked);
    EXPECT_EQ(seen, (std::vector<std::string>{"data.bin:new", "data.bin:newer"}));
    EXPECT_EQ(readBytes(file), "newest");
    EXPECT_EQ(snapshot(folder.path()).size(), 1u);
}

/// Sets a persist step for one test and unsets it at the end, whatever happens.
class PersistStepTest : public AtomicFileTest {
protected:
    std::vector<std::string> persisted; ///< each step's file name and the content it found
    std::optional<std::string> answer;  ///< what the step reports
    void SetUp() override {
        engine::setPersistStep([this](const fs::path& target) {
            persisted.push_back(target.filename().string() + ":" + readBytes(target));
            return answer;
        });
    }
    void TearDown() override { engine::setPersistStep({}); }
};

TEST_F(PersistStepTest, RunsAfterTheNewContentIsInPlaceAndOnlyForSyncedWrites) {
    EXPECT_FALSE(engine::writeFileAtomically(file, "synced"));
    EXPECT_FALSE(engine::writeFileAtomically(file, "cache", engine::Durability::Unsynced));
    EXPECT_EQ(persisted, (std::vector<std::string>{"data.bin:synced"}));
}

TEST_F(PersistStepTest, ItsErrorFailsTheWriteNamingTheFile) {
    answer = "IndexedDB refused it";
    const auto error = engine::writeFileAtomically(file, "new");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("IndexedDB refused it"), std::string::npos) << *error;
    EXPECT_NE(error->find("data.bin"), std::string::npos) << *error;
    EXPECT_EQ(snapshot(folder.path()).size(), 1u) << "no temporary file is left";
}

TEST_F(PersistStepTest, AWriteThatFailsEarlierNeverReachesIt) {
    engine::setWriteHook([](const fs::path&, std::string_view) { return ENOSPC; });
    const auto error = engine::writeFileAtomically(file, "new");
    engine::setWriteHook({});
    EXPECT_TRUE(error);
    EXPECT_TRUE(persisted.empty());
}

TEST_F(AtomicFileTest, OnlyTheTemporaryFilesOfProcessesThatAreGoneAreRemoved) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string goneTmp = "data.bin.tmp-" + std::to_string(gone);
    const std::string mine = "data.bin.tmp-" + std::to_string(::getpid());
    const std::string kept[] = {mine,
                                "data.bin.tmp-1",
                                "data.bin.tmp-12x",
                                "data.bin.tmp-",
                                "other.bin.tmp-" + std::to_string(gone),
                                "data.bin"};
    for (const std::string& name : kept)
        writeBytes(folder.path() / name, "x");
    writeBytes(folder.path() / goneTmp, "x");

    EXPECT_EQ(engine::removeStaleTemporaryFiles(file), 1u);
    EXPECT_FALSE(fs::exists(folder.path() / goneTmp));
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    EXPECT_EQ(engine::removeStaleTemporaryFiles(folder.path() / "missing" / "data.bin"), 0u);
}

} // namespace
