// Writing a progress into a data folder is all or nothing: when a later file cannot be
// written, those written before it get their old content back.
#include <gtest/gtest.h>

#include "engine/storage/atomic_file.hpp"
#include "game/progress/progress_folder.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::snapshot;
using testing_support::writeBytes;

TEST(ProgressFolder, AFailedWriteLeavesEveryFileAsItWas) {
    testing_support::TempFolder data;
    std::filesystem::create_directories(data.path() / "saves");
    writeBytes(data.path() / "saves/bsdat.dat", scoring::nrbf::encodeBestScore(70));
    engine::Preferences::Entries before;
    before["ScoreCa"] = std::int32_t{5};
    writeBytes(data.path() / "preferences.json", engine::Preferences::serialize(before));
    const auto was = snapshot(data.path());

    quorbel::Progress imported;
    imported.bestScore = 900;
    imported.preferences["ScoreCa"] = std::int32_t{4000};
    quorbel::SavedRun run;
    run.pieces = {{"data/shapes/single.asset.json",
                   true,
                   {0, 0, 0},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f}}};
    imported.run = run;
    // The best score is the last file written: the run and the preferences are new by then.
    engine::setWriteHook([](const std::filesystem::path& file, std::string_view) {
        return file.filename() == "bsdat.dat" ? ENOSPC : 0;
    });
    const auto error = quorbel::writeProgress(data.path(), imported);
    engine::setWriteHook({});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("bsdat.dat"), std::string::npos) << *error;
    EXPECT_EQ(snapshot(data.path()), was);

    EXPECT_FALSE(quorbel::writeProgress(data.path(), imported));
    const auto read = quorbel::readProgress(data.path());
    ASSERT_TRUE(read.progress) << read.error;
    EXPECT_EQ(read.progress->bestScore, 900);
    EXPECT_EQ(read.progress->preferences, imported.preferences);
    EXPECT_EQ(read.progress->run, imported.run);
}

} // namespace
