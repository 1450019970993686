#include "platform/desktop/child_process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

/// File actions of one spawn, destroyed with the scope.
class SpawnFileActions {
public:
    SpawnFileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnFileActions() {
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

/// Attributes of one spawn, destroyed with the scope.
class SpawnAttributes {
public:
    SpawnAttributes() { ok_ = ::posix_spawnattr_init(&attr_) == 0; }
    ~SpawnAttributes() {
        if (ok_) ::posix_spawnattr_destroy(&attr_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    posix_spawnattr_t* get() { return &attr_; }

private:
    posix_spawnattr_t attr_{};
    bool ok_ = false;
};

int spawnForReal(pid_t* pid, const char* file, char* const argv[], char* const envp[]) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs; its C library has no posix_spawnp.
    (void)pid, (void)file, (void)argv, (void)envp;
    return ENOSYS;
#endif
    SpawnFileActions actions;
    SpawnAttributes attr;
    if (!actions.ok() || !attr.ok()) return ENOMEM;
    // The helper must never read the game's standard input.
    int err =
        ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (err != 0) return err;
    // Whatever the game blocks or ignores, the helper starts with the defaults.
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    err = ::posix_spawnattr_setsigmask(attr.get(), &none);
    if (err == 0) err = ::posix_spawnattr_setsigdefault(attr.get(), &defaults);
    if (err == 0) {
        err = ::posix_spawnattr_setflags(
            attr.get(), static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
    }
    if (err != 0) return err;
    return ::posix_spawnp(pid, file, actions.get(), attr.get(), argv, envp);
}

} // namespace

ChildProcesses::ChildProcesses() : ChildProcesses(spawnForReal, ::waitpid) {}

ChildProcesses::ChildProcesses(SpawnFunction spawn, WaitFunction wait)
    : spawn_(std::move(spawn)), wait_(std::move(wait)) {}

ChildProcesses::~ChildProcesses() {
    if (wait_) reap();
}

std::optional<std::string> ChildProcesses::start(const std::string& program,
                                                 const std::vector<std::string>& args) {
    reap();
    // The argument list points into copies of the strings; posix_spawnp copies it again.
    std::vector<std::string> strings;
    strings.reserve(args.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int err = spawn_(&pid, program.c_str(), argv.data(), environ);
    if (err != 0) {
        return "cannot start " + program + ": " +
               std::error_code(err, std::generic_category()).message();
    }
    running_.push_back(pid);
    return std::nullopt;
}

void ChildProcesses::reap() {
    std::erase_if(running_, [this](pid_t pid) {
        int status = 0;
        const pid_t result = wait_(pid, &status, WNOHANG);
        if (result == pid) return true;
        if (result == 0) return false; // still running
        // ECHILD: someone else reaped it (or SIGCHLD is ignored); EINTR: try again later.
        return errno != EINTR;
    });
}

bool ChildProcesses::programExists(const std::string& program) {
    if (program.empty()) return false;
    const auto executable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               ::access(path.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const auto colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        if (folder.empty()) folder = "."; // an empty PATH entry is the current folder
        if (executable(folder + "/" + program)) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace engine
