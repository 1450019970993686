// A data file that is there but cannot be read (the owner's rights after a restore with the
// wrong owner): the real program plays on with what it has, says once that this file is
// not saved, and leaves it as it was; once it reads again, nothing on it was lost. Each file
// the game keeps, with a command that changes what it holds.
//
// As root the program runs as "nobody", which cannot read a root file of mode 0600; as any
// other user the file is made unreadable with mode 0.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/storage/prefs.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::writeBytes;

constexpr const char* kNobody = "65534";

/// The command as a player without rights to `file` runs it, or empty when this machine
/// cannot make one.
std::vector<std::string> withoutRightsTo(const fs::path& file, std::vector<std::string> args) {
    if (::geteuid() != 0) {
        fs::permissions(file, fs::perms::none);
        return args;
    }
    if (!fs::exists("/usr/bin/setpriv")) return {};
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> asNobody = {"/usr/bin/setpriv", std::string("--reuid=") + kNobody,
                                         std::string("--regid=") + kNobody, "--clear-groups"};
    asNobody.insert(asNobody.end(), args.begin(), args.end());
    return asNobody;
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

    std::vector<std::string> args = {QUORBEL_BINARY, "--data-dir", data.string()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    if (c.command.front() == std::string("run")) args.insert(args.end(), {"--frames", "40"});
    const std::vector<std::string> command = withoutRightsTo(target, args);
    if (command.empty()) GTEST_SKIP() << "root without setpriv cannot drop its rights";

    const auto run = runProgram(command);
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
    const auto again = runProgram(args);
    EXPECT_EQ(again.output.find("not written over"), std::string::npos) << again.output;
    const auto saves = runProgram({QUORBEL_BINARY, "--data-dir", data.string(), "saves"});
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
