// A data file that is there but cannot be read (the owner's rights after a restore with the
// wrong owner): the real program plays on with what it has, says once that this file is
// not saved, and leaves it as it was; once it reads again, nothing on it was lost. Each file
// the game keeps, with a command that changes what it holds.
//
// As root the program runs as "nobody", which cannot read a root file of mode 0600, from a
// copy in the test's folder (nobody may not enter the folders of the clone); as any other
// user the file is made unreadable with mode 0.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/storage/prefs.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/other_user.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::writeBytes;

constexpr const char* kNobody = "65534";

/// A player without rights to a data file: the program it runs and the command line it runs
/// the program on, or why this machine cannot make one.
struct Player {
    testing_support::Program program = testing_support::builtProgram();
    bool asNobody = false;
    std::string unavailable;

    [[nodiscard]] std::vector<std::string> command(const std::vector<std::string>& args) const {
        const auto line = program.command(args);
        return asNobody ? testing_support::asUser(kNobody, line) : line;
    }
};

/// Takes away the rights to `file` of the player who runs the program; `folder` (the test's
/// own, holding the data folder) may receive a copy of the program that player can reach.
Player withoutRightsTo(const fs::path& file, const fs::path& folder) {
    Player player;
    if (::geteuid() != 0) {
        fs::permissions(file, fs::perms::none);
        return player;
    }
    if (!fs::exists("/usr/bin/setpriv")) {
        player.unavailable = "root without /usr/bin/setpriv cannot drop its rights";
        return player;
    }
    if (const fs::path closed = testing_support::firstFolderClosedToOthers(folder);
        !closed.empty()) {
        player.unavailable = "\"nobody\" cannot enter " + closed.string() +
                             ", which holds the test's temporary folder: point TMPDIR at a "
                             "folder anyone may enter";
        return player;
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    player.program = testing_support::copyOfProgramIn(folder);
    player.asNobody = true;
    return player;
}

/// The data folder and everything in it writable by anyone (the player may be "nobody").
void openToAll(const fs::path& data) {
    for (const fs::path& folder : {data.parent_path(), data, data / "saves"})
        fs::permissions(folder, fs::perms::all);
}

struct UnreadableCase {
    const char* name;
    const char* path;                 ///< in the data folder
    std::string content;              ///< what the player has saved there
    std::vector<std::string> command; ///< changes what the file holds
    const char* owner;                ///< how the error line starts
};

std::vector<UnreadableCase> cases() {
    const std::string reminders =
        R"({"format": "quorbel-notifications", "version": 1, "nextId": 3,)"
        R"( "channels": [{"id": "c", "name": "n", "description": "d", "importance": 3}],)"
        R"( "reminders": [{"id": 2, "title": "t", "text": "x", "channel": "c", "group": "g",)"
        R"( "fireAtMs": 4102444800000}]})";
    quorbel::SavedRun run;
    run.score = 40;
    run.pieces = {{"data/shapes/single.asset.json"}};
    return {
        // The game sets its coins at the start of a run, so it has something to save.
        {"Preferences",
         "preferences.json",
         engine::Preferences::serialize({{"Skin", "gold"}, {"Level", 6}}),
         {"run", "Game"},
         "preferences: "},
        // A game of the greedy player beats a best score of 1.
        {"BestScore",
         "saves/bsdat.dat",
         scoring::nrbf::encodeBestScore(1),
         {"autoplay", "1"},
         "best score: "},
        // The menu schedules its reminders again.
        {"Reminders", "notifications.json", reminders, {"run", "MainMenu"}, "notifications: "},
        // A fresh run forgets the saved one, which it may not do to a file it cannot read.
        {"Run", "run.json", quorbel::encodeRun(run), {"run", "Game"}, "saved run: "},
    };
}

class UnreadableFiles : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFiles, AreNeverWrittenOverAndReadAgainLater) {
    const UnreadableCase& c = GetParam();
    testing_support::TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data / "saves");
    const fs::path target = data / c.path;
    writeBytes(target, c.content);
    openToAll(data);

    std::vector<std::string> args = {"--data-dir", data.string()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    if (c.command.front() == std::string("run")) args.insert(args.end(), {"--frames", "40"});
    const Player player = withoutRightsTo(target, folder.path());
    if (!player.unavailable.empty()) GTEST_SKIP() << player.unavailable;
    const auto started = runProgram(player.command({"--version"}));
    ASSERT_EQ(started.status, 0) << "the player cannot start the program: " << started.output;

    const auto run = runProgram(player.command(args));
    // autoplay says that its best could not be saved, with status 1; run plays on.
    EXPECT_EQ(run.status, c.command.front() == std::string("autoplay") ? 1 : 0) << run.output;
    int said = 0;
    for (std::size_t at = 0; (at = run.output.find(c.owner, at)) != std::string::npos; ++at) {
        const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
        if (line.find("is not written over") == std::string::npos) continue;
        ++said;
        EXPECT_NE(line.find(target.string()), std::string::npos) << line;
    }
    EXPECT_EQ(said, 1) << "said once: " << run.output;

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(readBytes(target) == c.content) << "left as it was";
    EXPECT_FALSE(fs::exists(target.string() + ".damaged-1")) << "not taken for damaged";

    // Readable again: the next game reads what was saved, and saves on from there.
    const auto again = runProgram(player.program.command(args));
    EXPECT_EQ(again.output.find("not written over"), std::string::npos) << again.output;
    const auto saves = runProgram(player.program.command({"--data-dir", data.string(), "saves"}));
    if (c.path == std::string("preferences.json")) {
        EXPECT_NE(saves.output.find("Skin"), std::string::npos) << saves.output;
        EXPECT_NE(saves.output.find("\"gold\""), std::string::npos) << saves.output;
    }
    if (c.path == std::string("notifications.json")) {
        EXPECT_NE(readBytes(target).find("\"fireAtMs\": 4102444800000"), std::string::npos)
            << "the saved reminder is kept: " << readBytes(target);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDataFile, UnreadableFiles, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
