// Text that is not what the game expects, through the real program, and the smaller faults
// around what it reports:
// - the trace of a run whose log lines and data folder hold bytes that are not UTF-8 is
//   written whole, and the run is the run an untraced one would be;
// - a field's excerpt in a load error is cut on a character boundary, and a script line of
//   megabytes is echoed in its error as its start and its length;
// - `saves` and `reminders` print the data folder's name with its control characters
//   escaped;
// - autoplay that could save nothing says so and ends with status 1;
// - a best-score file holding a valid record of another type is kept aside like a damaged
//   one, not written over.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/scoring/nrbf.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::writeBytes;

/// Strict UTF-8, as a JSON reader of the trace demands.
bool isUtf8(const std::string& text) {
    try {
        static_cast<void>(nlohmann::json(text).dump());
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(TracedRuns, WriteTextThatIsNotUtf8AndRunAsUntracedOnes) {
    // The damaged best-score file makes an error line naming its path while the trace is
    // written.
    struct Case {
        const char* name;
        std::string folderName; ///< the data folder's
        const char* file;       ///< in it, damaged
        std::string content;
    };
    const Case cases[] = {
        {"bytes that are not UTF-8", "data-\xff\xfe", "saves/bsdat.dat", "not a stream"},
        {"a character cut short", "data-\xe2\x82", "saves/bsdat.dat", "not a stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder scratch;
        const fs::path script = scratch.path() / "moves.txt";
        writeBytes(script, "scene Game\nframes 40\n");
        std::vector<std::string> outputs;
        for (const bool traced : {false, true}) {
            const fs::path data = scratch.path() / (c.folderName + (traced ? "-t" : "-u"));
            fs::create_directories(data / "saves");
            writeBytes(data / c.file, c.content);
            std::vector<std::string> args = {QUORBEL_BINARY, "--data-dir", data.string(),
                                             "--seed",       "5",          "replay",
                                             script.string()};
            if (traced) args.insert(args.end(), {"--trace", "-"});
            const auto run = runProgram(args);
            EXPECT_EQ(run.status, 0) << run.output.substr(0, 600);
            outputs.push_back(run.output);
            // The same code ran: the damaged file was kept aside in both.
            EXPECT_TRUE(fs::exists(data / (std::string(c.file) + ".damaged-1")));
        }
        std::size_t lines = 0, logLines = 0;
        for (std::size_t at = 0, nl; (nl = outputs[1].find('\n', at)) != std::string::npos;
             at = nl + 1) {
            const std::string line = outputs[1].substr(at, nl - at);
            ++lines;
            ASSERT_TRUE(isUtf8(line)) << line;
            const auto parsed = nlohmann::json::parse(line);
            if (parsed["type"] == "log" && parsed["level"] == "error") ++logLines;
        }
        EXPECT_GT(lines, 3u);
        EXPECT_EQ(logLines, 1u) << "the damaged file's line: " << outputs[1].substr(0, 600);
    }
}

/// The real assets with one shape's field holding 39 ASCII bytes and then two-byte
/// characters, so that an excerpt cut at 40 bytes would end in the middle of one.
void writeAssetsWithALongTextField(const fs::path& assets) {
    fs::copy(QUORBEL_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path shape = assets / "data/shapes/single.asset.json";
    std::string text = readBytes(shape);
    const std::string from = "\"columns\": 1";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(),
                 "\"columns\": \"" + std::string(39, 'x') + "\xc3\xa9\xc3\xa9\xc3\xa9\"");
    writeBytes(shape, text);
}

TEST(TracedRuns, OfAnAssetWhoseErrorQuotesTextEndAsUntracedOnes) {
    testing_support::TempFolder assets, scratch;
    writeAssetsWithALongTextField(assets.path());
    const fs::path script = scratch.path() / "moves.txt";
    writeBytes(script, "scene Game\nframes 5\n");
    for (const bool traced : {false, true}) {
        SCOPED_TRACE(traced ? "traced" : "untraced");
        std::vector<std::string> args = {QUORBEL_BINARY,
                                         "--assets",
                                         assets.path().string(),
                                         "--data-dir",
                                         (scratch.path() / (traced ? "t" : "u")).string(),
                                         "replay",
                                         script.string()};
        if (traced) args.insert(args.end(), {"--trace", "-"});
        const auto run = runProgram(args);
        // The load error ends both runs alike; a trace that threw would abort instead.
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 600);
        if (traced) {
            EXPECT_NE(run.output.find("\"level\":\"error\""), std::string::npos);
        }
        for (std::size_t at = 0, nl; (nl = run.output.find('\n', at)) != std::string::npos;
             at = nl + 1)
            if (run.output[at] == '{') {
                EXPECT_TRUE(isUtf8(run.output.substr(at, nl - at)));
            }
    }
}

TEST(LoadErrors, CutAFieldsTextOnACharacterBoundary) {
    testing_support::TempFolder assets, data;
    writeAssetsWithALongTextField(assets.path());
    const auto run = runProgram({QUORBEL_BINARY, "--assets", assets.path().string(), "--data-dir",
                                 data.path().string(), "run", "Game"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string(39, 'x') + "..."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\\xc3"), std::string::npos) << "no half character: " << run.output;
}

TEST(ScriptErrors, EchoAHugeLineAsItsStartAndItsLength) {
    struct Case {
        const char* name;
        std::string prefix; ///< the line's start, before its 3 MB word
        const char* says;   ///< the error before the word
    };
    const std::string huge(3'000'000, 'w');
    const Case cases[] = {
        {"an unknown command", "", "unknown command '"},
        {"a path to click", "scene Game\nframes 2\nclick ", "no shown object at '"},
        {"a scene", "scene ", "no scene '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder scratch;
        const fs::path script = scratch.path() / "huge.txt";
        writeBytes(script, c.prefix + huge + "\n");
        const auto run =
            runProgram({QUORBEL_BINARY, "--data-dir", (scratch.path() / "data").string(), "replay",
                        script.string()});
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.says + std::string(40, 'w') + "... (3000000 bytes)'"),
                  std::string::npos)
            << run.output.substr(0, 300);
        EXPECT_LT(run.output.size(), 400u) << run.output.substr(0, 300);
    }
}

TEST(SavedDataPrintouts, EscapeTheDataFoldersName) {
    testing_support::TempFolder scratch;
    const fs::path data = scratch.path() / "data\x1b]0;owned\x07";
    for (const char* command : {"saves", "reminders"}) {
        SCOPED_TRACE(command);
        const auto run = runProgram({QUORBEL_BINARY, "--data-dir", data.string(), command});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("data\\x1b]0;owned\\x07"), std::string::npos) << run.output;
    }
}

TEST(Autoplay, ThatSavedNothingSaysSoWithStatusOne) {
    testing_support::TempFolder data;
    // Nothing can be saved there: "saves" is a file, the preferences a folder.
    writeBytes(data.path() / "saves", "not a folder");
    fs::create_directory(data.path() / "preferences.json");
    const auto run =
        runProgram({QUORBEL_BINARY, "--data-dir", data.path().string(), "autoplay", "1"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("quorbel: autoplay: the games could not be saved in " +
                              data.path().string()),
              std::string::npos)
        << run.output;
}

TEST(BestScoreFiles, OfAnotherRecordTypeAreKeptAsideNotWrittenOver) {
    testing_support::TempFolder data;
    std::string other = scoring::nrbf::encodeBestScore(3);
    other.replace(other.find("BestScoreData"), 13, "WorstScoreDat"); // another class
    fs::create_directories(data.path() / "saves");
    const fs::path file = data.path() / "saves/bsdat.dat";
    writeBytes(file, other);
    const auto run =
        runProgram({QUORBEL_BINARY, "--data-dir", data.path().string(), "autoplay", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(file.string() + ".damaged-1"));
    EXPECT_TRUE(readBytes(file.string() + ".damaged-1") == other) << "kept byte for byte";
    EXPECT_EQ(scoring::nrbf::decodeBestScore(readBytes(file)).kind,
              scoring::nrbf::DecodeKind::Score)
        << "the new best is saved beside it";
}

} // namespace
