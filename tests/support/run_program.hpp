#pragma once
// Runs a program from an argument list (no shell) with a chosen environment: to its end
// (runProgram), or left running to be read, signalled and waited for (RunningProgram).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProgramOutcome {
    int status = -1; ///< the exit status, -1 when it did not exit normally
    std::string output;
    bool hung = false; ///< killed by waitAtMost after its time was up
};

/// A program started from an argument list (no shell) and left running: its output read as
/// it comes, a signal sent to it, its end waited for. A program still running when the
/// object goes is killed and reaped.
class RunningProgram {
public:
    /// `environment` changes the test's own environment: a value sets a variable, nullopt
    /// removes it.
    explicit RunningProgram(
        const std::vector<std::string>& args,
        const std::map<std::string, std::optional<std::string>>& environment = {}) {
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const auto eq = entry.find('=');
            if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        for (const auto& [name, value] : environment) {
            if (value)
                env[name] = *value;
            else
                env.erase(name);
        }
        std::vector<std::string> envText;
        for (const auto& [name, value] : env)
            envText.push_back(name + "=" + value);
        std::vector<char*> envp, argv;
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argsCopy = args;
        for (auto& a : argsCopy)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int fds[2];
        if (::pipe(fds) != 0) {
            output_ = "cannot make a pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int spawned =
            ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            pid_ = 0;
            output_ = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
            return;
        }
        out_ = fds[0];
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Reads until the output holds `text` or ends; true when it holds it.
    bool readUntil(const std::string& text) {
        while (output_.find(text) == std::string::npos)
            if (!readSome()) return false;
        return true;
    }
    void signal(int number) const {
        if (pid_ > 0) ::kill(pid_, number);
    }
    /// Reads the rest of the output and waits for the end.
    ProgramOutcome wait() {
        while (readSome()) {
        }
        ProgramOutcome out;
        out.output = output_;
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
            out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return out;
    }

    /// As wait(), but a program still running after `seconds` (a hang, not slowness: give it
    /// many times what it needs) is killed and reported as hung.
    ProgramOutcome waitAtMost(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        bool hung = false;
        while (out_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{out_, POLLIN, 0};
            if (left.count() <= 0 ||
                ::poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 1))) == 0) {
                hung = true;
                signal(SIGKILL);
                break;
            }
            if (!readSome()) break;
        }
        ProgramOutcome out = wait();
        out.hung = hung;
        return out;
    }

private:
    bool readSome() {
        if (out_ < 0) return false;
        std::array<char, 4096> buffer{};
        const ssize_t n = ::read(out_, buffer.data(), buffer.size());
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            return false;
        }
        output_.append(buffer.data(), static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = 0;
    int out_ = -1;
    std::string output_;
};

/// Runs a program to its end: its exit status and everything it wrote to standard output
/// and standard error.
inline ProgramOutcome
runProgram(const std::vector<std::string>& args,
           const std::map<std::string, std::optional<std::string>>& environment = {}) {
    return RunningProgram(args, environment).wait();
}

} // namespace testing_support
