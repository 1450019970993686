// The data folder fails under the running game: read-only, full, gone, or refusing writes.
// The game plays on, says so once per file in the error log, keeps every value in memory
// (the next run starts from the unsaved best score), and writes it all once writing works
// again, as an engine started afresh on the same folder shows.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/services/notifications.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/stats/StatisticsSaves.hpp"
#include "support/file_size_limit.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/without_permission_override.hpp"
#include "support/write_faults.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::snapshot;

/// One way for the data folder to stop taking writes, and to take them again.
class DiskFault {
public:
    virtual ~DiskFault() = default;
    /// Why it cannot be made here, or empty. Called on the empty data folder before the
    /// game writes anything (a mount goes there).
    virtual std::string prepare(const fs::path& /*data*/) { return {}; }
    virtual void begin(const fs::path& data) = 0;
    virtual void end(const fs::path& data) = 0;
};

/// The engine's own seam: every write is refused with an errno.
class RefusedWrites final : public DiskFault {
public:
    explicit RefusedWrites(int err) : err_(err) {}
    void begin(const fs::path&) override { faults_.fail(err_); }
    void end(const fs::path&) override { faults_.heal(); }

private:
    int err_;
    testing_support::WriteFaults faults_;
};

/// A file size limit of 0 bytes: every write to a file fails with EFBIG, as on a full disk.
class NoRoomForBytes final : public DiskFault {
public:
    void begin(const fs::path&) override { limit_.emplace(0); }
    void end(const fs::path&) override { limit_.reset(); }

private:
    std::optional<testing_support::FileSizeLimit> limit_;
};

/// The data folder goes away (an unplugged drive) and a file takes its name: ENOTDIR.
class FolderGone final : public DiskFault {
public:
    void begin(const fs::path& data) override {
        fs::rename(data, away(data));
        testing_support::writeBytes(data, "not a folder");
    }
    void end(const fs::path& data) override {
        fs::remove(data);
        fs::rename(away(data), data);
    }

private:
    static fs::path away(const fs::path& data) { return data.string() + ".away"; }
};

/// The folder and its saves folder without write permission, which binds root too once it
/// gives up overriding permissions.
class ReadOnlyPermissions final : public DiskFault {
public:
    std::string prepare(const fs::path&) override {
        const testing_support::WithoutPermissionOverride probe;
        if (probe.given()) return {};
        return "root writes into read-only folders and cannot give that right up here: " +
               probe.why();
    }
    void begin(const fs::path& data) override {
        setWritable(data, false);
        bound_.emplace();
    }
    void end(const fs::path& data) override {
        bound_.reset();
        setWritable(data, true);
    }

private:
    static void setWritable(const fs::path& data, bool writable) {
        const auto perms =
            writable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec;
        fs::permissions(data, perms);
        fs::permissions(data / "saves", perms);
    }
    std::optional<testing_support::WithoutPermissionOverride> bound_;
};

/// A small memory file system mounted on the data folder; needs the right to mount.
class MountedFolder : public DiskFault {
public:
    std::string prepare(const fs::path& data) override {
        if (::mount("quorbel-test", data.c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string("cannot mount a file system here: ") + std::strerror(errno);
        mounted_ = data;
        return {};
    }
    ~MountedFolder() override {
        if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    }

private:
    fs::path mounted_;
};

/// Remounted read-only: EROFS from the file system itself.
class ReadOnlyMount final : public MountedFolder {
public:
    void begin(const fs::path& data) override { remount(data, MS_RDONLY); }
    void end(const fs::path& data) override { remount(data, 0); }

private:
    static void remount(const fs::path& data, unsigned long flags) {
        ASSERT_EQ(::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | flags, "size=256k"), 0)
            << std::strerror(errno);
    }
};

/// Filled to the last byte by another file: ENOSPC from the file system itself.
class FullMount final : public MountedFolder {
public:
    void begin(const fs::path& data) override {
        FILE* filler = std::fopen((data / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }
    void end(const fs::path& data) override { fs::remove(data / "filler"); }
};

struct FaultCase {
    const char* name;
    std::function<std::unique_ptr<DiskFault>()> make;
};

class DiskFaults : public testing_support::PuzzleFixture,
                   public ::testing::WithParamInterface<FaultCase> {
public:
    void SetUp() override {
        fault_ = GetParam().make();
        const std::string unavailable = fault_->prepare(dataDir());
        if (!unavailable.empty()) GTEST_SKIP() << unavailable;
        PuzzleFixture::SetUp();
    }
    void TearDown() override { fault_.reset(); }

    DiskFault& fault() { return *fault_; }

private:
    std::unique_ptr<DiskFault> fault_;
};

TEST_P(DiskFaults, TheGamePlaysOnSaysSoOnceAndSavesEverythingWhenWritingWorksAgain) {
    // Before: a best score of 5, 100 coins and the menu's reminders are on disk.
    engine().prefs().setInt("ScoreCa", 100);
    occupyAllButTwoPerLine();
    deal(0, "single");
    drop(0, 0, 0);
    ASSERT_TRUE(load("MainMenu")) << errors();
    step(30);
    ASSERT_TRUE(load("Game")) << errors();
    step();
    ASSERT_EQ(storedBestScore(), 5);
    ASSERT_FALSE(engine().prefs().dirty());
    const auto before = snapshot(dataDir());
    ASSERT_TRUE(before.contains("notifications.json"));
    ASSERT_EQ(errors(), "");

    fault().begin(dataDir());
    playARunOfTen(); // a new best of 10: its save fails
    waitForTheEnd();
    ASSERT_TRUE(object("Popup").activeSelf()) << "the move went on to the end of the game";
    EXPECT_EQ(text("Canvas/ScoreText"), "10");
    testing_support::BasicPointer<PuzzleFixture> pointer(*this);
    pointer.click(pointer.over("Popup/Panel/CollectButton"));
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103) << "a run of 10 pays 3 coins";
    step(90); // the next run starts: a save point of the preferences
    EXPECT_EQ(text("Canvas/ScoreText"), "0") << "a new run";
    EXPECT_EQ(text("Canvas/BestScoreBar/BestText"), "10") << "the unsaved best, not the file's";
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103);
    ASSERT_TRUE(load("MainMenu")) << errors(); // schedules its reminders again
    step();
    const std::string reminders = engine().system<engine::Notifications>().serialize();
    runner().runSeconds(3); // every file is tried again meanwhile, more than once

    // The run's first move could not be saved either; its game over forgot it.
    const std::vector<std::string> lines = errorLines();
    ASSERT_EQ(lines.size(), 5u) << errors();
    const auto saysOnce = [&](const std::string& owner, const std::string& file) {
        int n = 0;
        for (const std::string& line : lines)
            if (line.starts_with(owner + ": ")) {
                ++n;
                EXPECT_NE(line.find(file), std::string::npos) << line;
                EXPECT_NE(line.find("kept in memory and saving is retried"), std::string::npos);
            }
        EXPECT_EQ(n, 1) << owner << "\n" << errors();
    };
    saysOnce("preferences", "preferences.json");
    saysOnce("best score", "bsdat.dat");
    saysOnce("notifications", "notifications.json");
    saysOnce("saved run", "run.json");
    saysOnce("statistics", "statistics.json");
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_TRUE(engine().prefs().dirty());
    EXPECT_EQ(engine().system<quorbel::BestScoreSaves>().unsaved("bsdat")->score, 10);

    fault().end(dataDir());
    EXPECT_EQ(snapshot(dataDir()), before) << "nothing reached the disk, nothing was left";
    runner().runSeconds(1.5);
    EXPECT_EQ(errorLines().size(), 5u) << "no new error line: " << errors();
    EXPECT_FALSE(engine().prefs().dirty());
    EXPECT_FALSE(engine().system<quorbel::BestScoreSaves>().unsaved("bsdat"));
    EXPECT_FALSE(engine().system<engine::Notifications>().dirty());
    int savedAgain = 0;
    for (const auto& line : engine().log().lines())
        savedAgain += line.text.ends_with(" is saved again") ? 1 : 0;
    EXPECT_EQ(savedAgain, 4);
    EXPECT_FALSE(fs::exists(dataDir() / "run.json")) << "a finished run is not saved again";

    restart();
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103);
    EXPECT_EQ(storedBestScore(), 10);
    EXPECT_EQ(engine().system<quorbel::StatisticsSaves>().stats().bestScore, 10);
    EXPECT_EQ(engine().system<engine::Notifications>().serialize(), reminders);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Each, DiskFaults,
    ::testing::Values(
        FaultCase{"RefusedReadOnly", [] { return std::make_unique<RefusedWrites>(EROFS); }},
        FaultCase{"RefusedFull", [] { return std::make_unique<RefusedWrites>(ENOSPC); }},
        FaultCase{"RefusedIoError", [] { return std::make_unique<RefusedWrites>(EIO); }},
        FaultCase{"FileSizeLimit", [] { return std::make_unique<NoRoomForBytes>(); }},
        FaultCase{"FolderGone", [] { return std::make_unique<FolderGone>(); }},
        FaultCase{"ReadOnlyPermissions", [] { return std::make_unique<ReadOnlyPermissions>(); }},
        FaultCase{"ReadOnlyMount", [] { return std::make_unique<ReadOnlyMount>(); }},
        FaultCase{"FullMount", [] { return std::make_unique<FullMount>(); }}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

class RemovedDataFolder : public testing_support::PuzzleFixture {};

TEST_F(RemovedDataFolder, IsMadeAgainAtTheNextSaveWithoutAnError) {
    engine().prefs().setInt("ScoreCa", 100);
    step(30);
    fs::remove_all(dataDir());
    occupyAllButTwoPerLine();
    deal(0, "single");
    drop(0, 0, 0);
    EXPECT_TRUE(fs::exists(dataDir() / "saves" / "bsdat.dat"));
    engine().prefs().setInt("ScoreCa", 101);
    ASSERT_TRUE(load("MainMenu")) << errors();
    step(30);
    EXPECT_EQ(errors(), "");
    const std::string reminders = engine().system<engine::Notifications>().serialize();

    restart();
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 101);
    EXPECT_EQ(quorbel::BinaryDataStream::Read(engine(), "bsdat")->score, 5);
    EXPECT_EQ(engine().system<engine::Notifications>().serialize(), reminders);
    EXPECT_EQ(errors(), "");
}

} // namespace
