// quorbel: plays the game, or runs one of its jobs without a window.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/command.hpp"
#include "app/daily_command.hpp"
#include "app/export_command.hpp"
#include "app/import_command.hpp"
#include "app/reminders_command.hpp"
#include "app/saves_command.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "app/window_commands.hpp"
#endif

namespace {

using namespace quorbel::app;
using Kind = CommandLine::Kind;

struct CommandEntry {
    Kind kind;
    /// Help and version need no folders; every other command has them checked first.
    bool needsFolders;
    CommandFunction run;
};

int play(const Invocation& i) {
#ifdef QUORBEL_HAVE_SDL
    return playInWindow(i.commandLine, i.options, i.startedAt);
#else
    return playWithoutWindow(i);
#endif
}

constexpr CommandEntry kCommands[] = {
    {Kind::Help, false,
     [](const Invocation&) {
         std::cout << usageText();
         return 0;
     }},
    {Kind::Version, false,
     [](const Invocation&) {
         std::cout << "quorbel " << QUORBEL_VERSION << '\n';
         return 0;
     }},
    {Kind::Play, true, play},
#ifdef QUORBEL_HAVE_SDL
    {Kind::Screenshot, true, screenshotCommand},
#else
    {Kind::Screenshot, true, screenshotWithoutWindow},
#endif
    // The daily puzzle is a session in the window on its own scene and day.
    {Kind::Daily, true,
     [](const Invocation& i) {
         return play({dailyAsWindowSession(i.commandLine), i.options, i.startedAt});
     }},
    {Kind::Run, true, runCommand},
    {Kind::Replay, true, replayCommand},
    {Kind::Autoplay, true, autoplayCommand},
    {Kind::Saves, true,
     [](const Invocation& i) { return printSaves(i.options.dataDir, std::cout); }},
    {Kind::Reminders, true,
     [](const Invocation& i) { return printReminders(i.options.dataDir, std::cout); }},
    {Kind::Export, true,
     [](const Invocation& i) {
         return exportProgress(i.options.dataDir, i.commandLine.progressFile.file, std::cout,
                               std::cerr);
     }},
    {Kind::Import, true,
     [](const Invocation& i) {
         const ProgressFileCommand& p = i.commandLine.progressFile;
         return importProgress(i.options.dataDir, p.file, {p.yes, p.acceptLoss}, std::cout,
                               std::cerr);
     }},
};

constexpr bool everyKindHasOneRow() {
    for (int kind = 0; kind <= static_cast<int>(Kind::Version); ++kind) {
        if (std::count_if(std::begin(kCommands), std::end(kCommands), [&](const CommandEntry& c) {
                return static_cast<int>(c.kind) == kind;
            }) != 1)
            return false;
    }
    return true;
}
static_assert(everyKindHasOneRow(), "each kind of command line runs the command of one row");

} // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    const ParseOutcome parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.commandLine) return usageError(parsed.error);
    const CommandLine& cl = *parsed.commandLine;
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const CommandEntry& c) { return c.kind == cl.kind; });
    if (!command->needsFolders) return command->run({cl, {}, startedAt});
    const Invocation invocation{cl, engineOptionsOf(cl, QUORBEL_DEFAULT_ASSETS), startedAt};
    if (const auto problem = folderProblem(invocation.options)) return usageError(*problem);
    return command->run(invocation);
}
