// Damaged files, as the real program meets them at start: every file the game keeps in its
// data folder, and the kinds of asset it reads, each damaged, cut short, emptied, blown up
// past a few megabytes and replaced by binary garbage.
// - A data file: one error line naming it, the file kept aside as NAME.damaged-1 byte for
//   byte, and the game runs; the next start is clean.
// - An asset: an error naming the file (and the field, where one is wrong), the scene is
//   refused and the program ends with status 1, not a crash; the asset stays where it is.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/prefs.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::writeBytes;

/// A replacement of one piece of a good file that breaks one field.
struct Breakage {
    std::string from, to;
};

std::string broken(std::string good, const Breakage& b) {
    const auto at = good.find(b.from);
    if (at == std::string::npos) throw std::runtime_error("no " + b.from + " in the good file");
    return good.replace(at, b.from.size(), b.to);
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string& good, const Breakage& field)> make;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"a field of the wrong kind", broken},
        {"cut short",
         [](const std::string& good, const Breakage&) { return good.substr(0, good.size() / 2); }},
        {"empty", [](const std::string&, const Breakage&) { return std::string(); }},
        // Still well-formed, only too big: refused by its size alone.
        {"over five megabytes", [](const std::string& good,
                                   const Breakage&) { return good + std::string(5u << 20u, ' '); }},
        {"binary garbage",
         [](const std::string&, const Breakage&) {
             std::string bytes;
             unsigned state = 7;
             for (int i = 0; i < 3000; ++i) {
                 state = state * 1103515245u + 12345u;
                 bytes += static_cast<char>(state >> 24);
             }
             return bytes;
         }},
    };
    return all;
}

std::vector<std::string> outputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = output.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(output.substr(from, nl - from));
    if (from < output.size()) lines.push_back(output.substr(from));
    return lines;
}

struct DataFile {
    const char* path;  ///< in the data folder
    const char* scene; ///< a scene that reads it
    std::string good;
    Breakage field;
};

TEST(DamagedDataFiles, AreKeptAsideWithOneErrorLineAndTheGameRuns) {
    const std::string prefs = engine::Preferences::serialize({{"ScoreCa", 250}, {"Sound", "True"}});
    std::string best = scoring::nrbf::encodeBestScore(42);
    const std::string reminders =
        R"({"format": "quorbel-notifications", "version": 1, "nextId": 3,)"
        R"( "channels": [{"id": "c", "name": "n", "description": "d", "importance": 3}],)"
        R"( "reminders": [{"id": 2, "title": "t", "text": "x", "channel": "c", "group": "g",)"
        R"( "fireAtMs": 4102444800000}]})";
    const DataFile files[] = {
        {"preferences.json", "Game", prefs, {"\"int\": 250", "\"int\": 2.5"}},
        {"saves/bsdat.dat", "Game", best, {best.substr(0, 1), "\x07"}}, // no stream header
        {"notifications.json", "MainMenu", reminders, {"\"importance\": 3", "\"importance\": 9"}},
    };
    for (const DataFile& file : files) {
        for (const Damage& damage : damages()) {
            SCOPED_TRACE(std::string(file.path) + ", " + damage.name);
            testing_support::TempFolder data;
            const fs::path target = data.path() / file.path;
            fs::create_directories(target.parent_path());
            const std::string bytes = damage.make(file.good, file.field);
            writeBytes(target, bytes);
            const std::vector<std::string> args = {
                QUORBEL_BINARY, "--data-dir", data.path().string(), "run", file.scene,
                "--frames",     "5"};

            const auto run = runProgram(args);
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
            int damagedLines = 0;
            for (const std::string& line : outputLines(run.output)) {
                if (line.find("is damaged") == std::string::npos) continue;
                ++damagedLines;
                EXPECT_NE(line.find(target.string()), std::string::npos) << line;
                EXPECT_NE(line.find("kept aside as"), std::string::npos) << line;
            }
            EXPECT_EQ(damagedLines, 1) << run.output;
            const fs::path kept = target.string() + ".damaged-1";
            ASSERT_TRUE(fs::exists(kept)) << run.output;
            EXPECT_TRUE(readBytes(kept) == bytes) << "kept byte for byte";
            EXPECT_FALSE(fs::exists(target.string() + ".damaged-2"));

            const auto again = runProgram(args);
            EXPECT_EQ(again.status, 0);
            EXPECT_EQ(again.output, "ran 5 frames of \"" + std::string(file.scene) + "\"\n")
                << "the next start is clean";
        }
    }
}

struct AssetFile {
    const char* path; ///< in the assets folder
    Breakage field;
    const char* fieldName; ///< named by the error when the field is broken
};

TEST(DamagedAssets, AreNamedInTheErrorAndTheSceneIsRefusedWithoutACrash) {
    const AssetFile files[] = {
        {"scenes/Game.scene.json",
         {"\"gridSquare\": \"templates/square.json\"", "\"gridSquare\": 12"},
         "gridSquare"},
        {"templates/square.json",
         {"\"hooverImage\": \"Hover\"", "\"hooverImage\": [1]"},
         "hooverImage"},
        {"data/shapes/single.asset.json", {"\"columns\": 1", "\"columns\": \"one\""}, "columns"},
        {"build.json", {"\"scenes\": [", "\"scenes\": 3, \"x\": ["}, "scenes"},
    };
    for (const AssetFile& file : files) {
        const std::string good = readBytes(fs::path(QUORBEL_ASSETS_DIR) / file.path);
        for (const Damage& damage : damages()) {
            SCOPED_TRACE(std::string(file.path) + ", " + damage.name);
            testing_support::TempFolder assets, data;
            fs::copy(QUORBEL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
            const std::string bytes = damage.make(good, file.field);
            writeBytes(assets.path() / file.path, bytes);

            const auto run =
                runProgram({QUORBEL_BINARY, "--assets", assets.path().string(), "--data-dir",
                            data.path().string(), "run", "Game", "--frames", "5"});
            EXPECT_EQ(run.status, 1) << "refused, not crashed or run: " << run.output;
            EXPECT_NE(run.output.find(file.path), std::string::npos) << run.output;
            if (std::string(damage.name) == "a field of the wrong kind") {
                EXPECT_NE(run.output.find(file.fieldName), std::string::npos) << run.output;
            }
            EXPECT_EQ(run.output.find("ran 5 frames"), std::string::npos);
            EXPECT_TRUE(readBytes(assets.path() / file.path) == bytes) << "left where it is";
            for (const auto& entry : fs::recursive_directory_iterator(assets.path()))
                EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos);
        }
    }
}

} // namespace
