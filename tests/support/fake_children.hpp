#pragma once
// Stand-ins for posix_spawnp and waitpid: they record every argument list, hand out pids and
// play the children's ends, so tests see exactly what a desktop backend would run. Held by
// shared_ptr: a backend handed to an engine may outlive the test's own variables.
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/desktop/child_process.hpp"

namespace testing_support {

class FakeChildren : public std::enable_shared_from_this<FakeChildren> {
public:
    struct Spawn {
        std::string file;
        std::vector<std::string> argv; ///< argv[0] is the program name
        bool environment = false;      ///< an environment was passed
    };

    std::vector<Spawn> spawns;
    /// What the next spawns return: 0 or an errno value.
    int spawnResult = 0;
    /// The options of every wait call.
    std::vector<int> waitOptions;
    /// How each child answers a wait: 0 still running, 1 ended, anything else the errno of
    /// a failed wait.
    std::map<pid_t, int> answers;

    engine::ChildProcesses make() {
        auto self = shared_from_this();
        return engine::ChildProcesses(
            [self](pid_t* pid, const char* file, char* const argv[], char* const envp[]) {
                Spawn spawn{file, {}, envp != nullptr};
                for (int i = 0; argv[i] != nullptr; ++i)
                    spawn.argv.emplace_back(argv[i]);
                self->spawns.push_back(std::move(spawn));
                if (self->spawnResult != 0) return self->spawnResult;
                *pid = self->nextPid_++;
                self->answers[*pid] = 0;
                return 0;
            },
            [self](pid_t pid, int* status, int options) -> pid_t {
                self->waitOptions.push_back(options);
                *status = 0;
                const int answer = self->answers[pid];
                if (answer == 0) return 0;
                if (answer == 1) return pid;
                errno = answer;
                return -1;
            });
    }

    void end(pid_t pid) { answers[pid] = 1; }
    [[nodiscard]] pid_t lastPid() const { return nextPid_ - 1; }

private:
    pid_t nextPid_ = 100;
};

} // namespace testing_support
