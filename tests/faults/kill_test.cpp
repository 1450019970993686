// The game killed at random moments while it plays: a child process forked from a prepared
// game plays the real scenes (runs to their end with the best score saved, coins collected,
// skins bought, decorations placed, the tap game, moves of a run left in progress) and is
// killed with SIGKILL after a random pause. It tells the parent through a pipe which content
// each save is about to write, which saves finished and when the saved run may be forgotten.
// After every kill the preferences (with their journal), best-score and run files all read,
// nothing was set aside, and each holds exactly what the last finished save wrote or what
// the interrupted one was writing: the values before or after the interrupted change (or, for the
// run, no file once it was forgotten). A game started on the folder at the end reads everything
// without an error and continues the saved run.
//
// QUORBEL_KILL_ROUNDS sets the number of rounds (at least the default of 200).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/prefs_journal.hpp"
#include "game/economy/SpawnAndSaveScript.hpp"
#include "game/events/GameEvents.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/minigame/MenuController.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/RunKeeper.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kDefaultRounds = 200;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

/// What a file holds, as the parent compares it: a hash of its bytes, or "missing".
std::string stateOf(const fs::path& file) {
    if (!fs::exists(file)) return "missing";
    return std::to_string(fnv1a(testing_support::readBytes(file)));
}

/// The preferences file's journal, or nothing.
std::string journalOf(const fs::path& prefsFile) {
    const fs::path journal = engine::prefs_journal::pathFor(prefsFile);
    return fs::exists(journal) ? testing_support::readBytes(journal) : std::string();
}

/// What the preferences file and its journal hold together, as the game reads them: a hash
/// of the store written whole, or "missing".
std::string prefsStateOf(const fs::path& file) {
    if (!fs::exists(file)) return "missing";
    const auto parsed =
        engine::Preferences::parse(testing_support::readBytes(file), journalOf(file));
    if (parsed.damage) return "damaged";
    return std::to_string(fnv1a(engine::Preferences::serialize(parsed.entries)));
}

int rounds() {
    const char* text = std::getenv("QUORBEL_KILL_ROUNDS");
    const int asked = text ? std::atoi(text) : 0;
    return std::max(asked, kDefaultRounds);
}

/// One file's saves as the child reported them during a round.
struct SaveTrack {
    std::string done;                   ///< the content of the last finished save
    std::optional<std::string> started; ///< a save begun after it and not reported finished
    bool forgotten = false;             ///< the file may be gone since that save
};

class KilledGame : public testing_support::PuzzleFixture {
public:
    fs::path prefsFile() { return dataDir() / "preferences.json"; }
    fs::path bestFile() { return quorbel::BinaryDataStream::pathIn(dataDir(), "bsdat"); }
    fs::path runFile() { return dataDir() / std::string(quorbel::keys::kRunFile); }

    // --- The child -------------------------------------------------------------------

    /// The kinds of play a child picks from (the cases of its switch below).
    static constexpr int kKindsOfPlay = 7;

    /// Plays until killed, beginning with `first` when it is a kind of play (else a random
    /// one); never returns.
    [[noreturn]] void playUntilKilled(std::uint32_t seed, int report, int first) {
        report_ = report;
        try {
            // Picks up what the earlier, killed rounds left on disk.
            engine().prefs().load();
            engine().prefs().setMinSaveInterval(0); // every change is a save of its own
            // Saves go to the journal, and the file is written whole when it fills up.
            engine().prefs().setJournalFrom(0);
            engine::setWriteHook([this](const fs::path& file, std::string_view bytes) {
                // A journal's save holds only the changes: what is compared is the store.
                const std::string kind = kindOf(file);
                say("W " + kind + " " +
                    std::to_string(
                        fnv1a(kind == "p" ? engine().prefs().serialize() : std::string(bytes))));
                return 0;
            });
            engine().onFileSaved = [this](const fs::path& file) { say("D " + kindOf(file)); };
            // Told before any listener, so said before the run file goes.
            quorbel::GameEvents::GameOver.setObserver([this](bool) { say("F r"); });
            if (engine().prefs().getInt("ScoreCa") < 100000)
                engine().prefs().setInt("ScoreCa", 1000000);
            open("Game");
            say("R");
            std::mt19937 random(seed);
            for (int kind = first >= 0 ? first : static_cast<int>(random() % kKindsOfPlay);;
                 kind = static_cast<int>(random() % kKindsOfPlay)) {
                switch (kind) {
                case 0:
                case 1:
                    playARun(random() % 2 == 0);
                    break;
                case 2:
                    buy(static_cast<int>(random() % 24));
                    break;
                case 3:
                    decorate(static_cast<int>(random() % quorbel::SpawnAndSaveScript::kKinds));
                    break;
                case 4:
                    tapGame();
                    break;
                case 5:
                    playMoves(static_cast<int>(1 + random() % 4));
                    break;
                default:
                    step(static_cast<int>(random() % 5));
                    break;
                }
            }
        } catch (const std::exception& e) {
            say(std::string("E ") + e.what());
        }
        ::_exit(2);
    }

protected:
    void say(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(report_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ::_exit(3);
    }
    std::string kindOf(const fs::path& file) {
        if (file == prefsFile() || file == engine::prefs_journal::pathFor(prefsFile())) return "p";
        if (file == bestFile()) return "b";
        if (file == runFile()) return "r";
        return "o";
    }
    void open(const std::string& scene) {
        if (scene == "Game") say("F r"); // a fresh run forgets the saved one
        if (!load(scene)) throw std::runtime_error("cannot load " + scene + ": " + errors());
        step();
    }
    void click(const std::string& path) {
        testing_support::BasicPointer<KilledGame> pointer(*this);
        pointer.click(pointer.over(path));
    }
    /// A run of 10 points to its end, its coins collected (or doubled), and the next run.
    void playARun(bool doubled) {
        if (engine().activeSceneName() != "Game") open("Game");
        playARunOfTen();
        waitForTheEnd();
        click(doubled ? "Popup/Panel/DoubleCoinButton" : "Popup/Panel/CollectButton");
        step(70);
    }
    /// Moves of the run in progress with real drags; each is saved, and the last is
    /// left saved (unless the run ends).
    void playMoves(int moves) {
        if (engine().activeSceneName() != "Game") open("Game");
        for (int m = 0; m < moves; ++m) {
            const auto fit = firstFit();
            if (!fit) return;
            drop(fit->piece, fit->row, fit->col);
            step();
        }
    }
    /// Buys a skin, or puts an owned one in use.
    void buy(int item) {
        if (engine().activeSceneName() != "ShopMenu") open("ShopMenu");
        click("Canvas/Items/Item" + std::to_string(item) + "/Button");
        step();
    }
    void decorate(int kind) {
        if (engine().activeSceneName() != "Decorations") open("Decorations");
        // A few of each kind: the scene stays small over hundreds of rounds.
        if (engine().prefs().getInt(quorbel::SpawnAndSaveScript::countKey(kind)) >= 3) return;
        click("Canvas/Kinds/Kind" + std::to_string(kind));
        step();
    }
    /// Three taps end the tap game and save its best.
    void tapGame() {
        quorbel::MenuController::gamePaused = false;
        open("PlayScene");
        for (int tap = 0; tap < 3; ++tap) {
            click("Canvas/Tap");
            step();
        }
        step(3);
    }

    int report_ = -1;
};

/// Reads the child's lines as they come, for `pause`, then until the pipe ends.
class ChildReport {
public:
    explicit ChildReport(int fd) : fd_(fd) {}

    /// Waits at most `timeout` for a line; false on timeout or end of pipe.
    bool waitForLine(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (text_.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
        }
        return true;
    }
    /// Keeps reading for `pause` (the pipe must not fill up and stop the child).
    void drainFor(std::chrono::microseconds pause) {
        const auto until = std::chrono::steady_clock::now() + pause;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            ::usleep(static_cast<useconds_t>(std::min<long>(left.count(), 200)));
            readSome(0);
        }
    }
    void drainToEnd() {
        while (readSome(-1)) {
        }
    }
    /// The complete lines; a line cut by the kill is left out.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text_.substr(0, text_.rfind('\n') + 1));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

private:
    bool readSome(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int fd_;
    std::string text_;
};

TEST_F(KilledGame, NothingIsLostOrDamagedHoweverThePlayIsCut) {
    step(); // the prepared game every child starts from: the Game scene, assets loaded
    const int total = rounds();
    std::mt19937 random(20261223);
    // Microseconds after the child is ready: mostly within its first actions, and every tenth
    // round deep into its mix of them.
    std::uniform_int_distribution<int> shortPause(0, 20000), longPause(0, 600000);
    int interrupted = 0, midSave = 0, midPrefsSave = 0, midBestSave = 0, midRunSave = 0;
    std::set<std::string> tempFilesSeen;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then a fresh best score: the runs that follow raise it again.
        if (random() % 4 == 0) fs::remove(bestFile());
        SaveTrack prefs{prefsStateOf(prefsFile()), std::nullopt};
        SaveTrack best{stateOf(bestFile()), std::nullopt};
        SaveTrack run{stateOf(runFile()), std::nullopt};

        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::uint32_t seed = static_cast<std::uint32_t>(random());
        // Each tenth round lets its child play longer, and begins with each kind of change
        // in turn: however slow the machine, every kind gets saved before some kill.
        const bool longRound = round % 10 == 9;
        const int first = longRound ? (round / 10) % kKindsOfPlay : -1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            playUntilKilled(seed, ends[1], first);
        }
        ::close(ends[1]);
        ChildReport report(ends[0]);
        const bool ready = report.waitForLine(std::chrono::seconds(20));
        report.drainFor(
            std::chrono::microseconds(longRound ? longPause(random) : shortPause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        report.drainToEnd();
        ::close(ends[0]);
        const std::vector<std::string> lines = report.lines();
        ASSERT_TRUE(ready) << "the child never got ready";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status << ": "
            << (lines.empty() ? "" : lines.back());
        ++interrupted;

        for (const std::string& line : lines) {
            if (line.size() < 3 || (line[0] != 'W' && line[0] != 'D' && line[0] != 'F')) continue;
            SaveTrack* track = line[2] == 'p'   ? &prefs
                               : line[2] == 'b' ? &best
                               : line[2] == 'r' ? &run
                                                : nullptr;
            if (!track) continue;
            if (line[0] == 'F') {
                track->forgotten = true;
            } else if (line[0] == 'W') {
                track->started = line.substr(4);
            } else if (line[0] == 'D') {
                ASSERT_TRUE(track->started) << "a save finished that never began";
                track->done = *track->started;
                track->started.reset();
                track->forgotten = false;
            }
        }
        for (const auto& [file, track] :
             {std::pair{prefsFile(), &prefs}, std::pair{bestFile(), &best},
              std::pair{runFile(), &run}}) {
            const std::string now = file == prefsFile() ? prefsStateOf(file) : stateOf(file);
            EXPECT_TRUE(now == track->done || (track->started && now == *track->started) ||
                        (track->forgotten && now == "missing"))
                << file << " holds neither the last finished save nor the interrupted one";
        }
        midPrefsSave += prefs.started ? 1 : 0;
        midBestSave += best.started ? 1 : 0;
        midRunSave += run.started ? 1 : 0;
        midSave += prefs.started || best.started || run.started ? 1 : 0;

        // Both files read as the game reads them, and nothing was set aside.
        if (fs::exists(prefsFile())) {
            const auto parsed = engine::Preferences::parse(testing_support::readBytes(prefsFile()),
                                                           journalOf(prefsFile()));
            EXPECT_FALSE(parsed.damage) << *parsed.damage;
            EXPECT_FALSE(parsed.journalDamage) << *parsed.journalDamage;
        }
        if (fs::exists(bestFile())) {
            const auto decoded =
                scoring::nrbf::decodeBestScore(testing_support::readBytes(bestFile()));
            EXPECT_EQ(decoded.kind, scoring::nrbf::DecodeKind::Score) << decoded.message;
        }
        if (fs::exists(runFile())) {
            const auto decoded = quorbel::decodeRun(testing_support::readBytes(runFile()));
            EXPECT_TRUE(decoded.run) << decoded.damage;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
            // A kill between writing the temporary file and renaming it leaves the file,
            // until the next game that reads or saves there removes it.
            if (name.find(".tmp-") != std::string::npos) tempFilesSeen.insert(name);
        }
        if (HasFailure()) break;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("interrupted_runs", interrupted);
    RecordProperty("cut_mid_save", midSave);
    std::cout << "kill test: " << interrupted << " interrupted runs, " << midSave
              << " of them cut in the middle of a save (" << midPrefsSave << " of the preferences, "
              << midBestSave << " of the best score, " << midRunSave << " of the run), "
              << tempFilesSeen.size() << " temporary files left behind by them, in " << seconds
              << " s\n";
    EXPECT_EQ(interrupted, total);

    // A game started on the folder reads every file, without a line in the error log, and
    // continues the run left in progress.
    const std::string prefsBytes =
        fs::exists(prefsFile()) ? testing_support::readBytes(prefsFile()) : std::string();
    const std::string prefsJournal = journalOf(prefsFile());
    const bool runLeft = fs::exists(runFile());
    restart();
    if (runLeft) {
        ASSERT_TRUE(load("MainMenu")) << errors();
        step();
        click("Canvas/Buttons/Continue");
        step(2);
        EXPECT_TRUE(object("RunKeeper").getComponent<quorbel::RunKeeper>()->continued());
    }
    EXPECT_EQ(engine().prefs().entries(),
              engine::Preferences::parse(prefsBytes, prefsJournal).entries);
    // Every kind of change was saved at some point: coins, a skin, a decoration, a tap game.
    int skins = 0, decorations = 0;
    for (const auto& [key, value] : engine().prefs().entries()) {
        skins += key.starts_with("Buy_") ? 1 : 0;
        decorations += key.starts_with("ObjectCount") ? 1 : 0;
    }
    EXPECT_GT(engine().prefs().getInt("ScoreCa"), 0);
    EXPECT_GT(skins, 0);
    EXPECT_GT(decorations, 0);
    EXPECT_TRUE(engine().prefs().hasKey("Score")) << "the tap game's best";
    for (const char* scene : {"ShopMenu", "Decorations", "PlayScene", "MainMenu", "Game"}) {
        ASSERT_TRUE(load(scene)) << errors();
        step(3);
    }
    playARunOfTen(); // saves the best score
    waitForTheEnd();
    EXPECT_EQ(errors(), "");
    for (const auto& entry : fs::recursive_directory_iterator(dataDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "left behind by a killed game and not removed: " << entry.path();
}

} // namespace
