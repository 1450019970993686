#pragma once
// Helper programs of the desktop backends (xdg-open, notify-send), started without a shell
// and never waited for.
//
// A program is started with posix_spawnp and an argument list: every argument reaches the
// program as it was given, whatever it contains, because no shell ever parses it. The game
// does not wait for a child; children that have ended are reaped with waitpid(pid, WNOHANG)
// on later calls. Only our own children are waited for, by their pid, so whoever else in the
// process waits for children (or sets SIGCHLD to be ignored) is not disturbed. Linux only.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace engine {

class ChildProcesses {
public:
    /// posix_spawnp without file actions and attributes: `argv` starts with the program name
    /// and ends with a null entry. Returns 0 or an errno value.
    using SpawnFunction =
        std::function<int(pid_t* pid, const char* file, char* const argv[], char* const envp[])>;
    /// waitpid.
    using WaitFunction = std::function<pid_t(pid_t pid, int* status, int options)>;

    /// The real posix_spawnp (standard input from /dev/null, signal mask and dispositions
    /// reset) and waitpid.
    ChildProcesses();
    /// Tests inject both to see the argument lists and to play the children's ends.
    ChildProcesses(SpawnFunction spawn, WaitFunction wait);
    /// Reaps what has ended; a child still running is left to the system when the game ends.
    ~ChildProcesses();
    ChildProcesses(ChildProcesses&&) = default;
    ChildProcesses& operator=(ChildProcesses&&) = default;
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    /// Starts `program`, found through PATH, with `args` as its arguments after its name and
    /// the game's environment. Reaps ended children first. Returns std::nullopt once the
    /// child runs, otherwise a one-line error text naming the program and the OS reason.
    [[nodiscard]] std::optional<std::string> start(const std::string& program,
                                                   const std::vector<std::string>& args);

    /// Reaps every child that has ended, without blocking.
    void reap();

    /// Children started and not yet reaped.
    [[nodiscard]] std::size_t running() const { return running_.size(); }

    /// True when `program` names an executable file, directly (with a '/') or in PATH.
    [[nodiscard]] static bool programExists(const std::string& program);

private:
    SpawnFunction spawn_;
    WaitFunction wait_;
    std::vector<pid_t> running_;
};

} // namespace engine
