#pragma once
// The real program run by another user ("nobody") from a test run as root. That user may
// not enter the folders the clone sits in (a home or a mktemp folder is mode 700), so it
// runs a copy of the program and of its assets placed in the test's own folder, which it
// may enter. The program links the project's own code statically; its shared libraries are
// the system's. .ci/run runs the tests using this from a clone in a folder of mode 700:
// its FILTER names them.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

/// The first folder on the way to `path` (itself included) that users other than its owner
/// cannot enter, or empty when there is none.
inline std::filesystem::path firstFolderClosedToOthers(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const fs::path full = fs::absolute(path);
    fs::path at = full.root_path();
    for (const fs::path& part : full.relative_path()) {
        at /= part;
        if (fs::is_directory(at) &&
            (fs::status(at).permissions() & fs::perms::others_exec) == fs::perms::none)
            return at;
    }
    return {};
}

/// `top` and everything below it readable by anyone, folders enterable, programs runnable
/// (a clone made under umask 077 has files only their owner may read).
inline void openToOthers(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    const auto open = [](const fs::path& entry) {
        auto added = fs::perms::group_read | fs::perms::others_read;
        if (fs::is_directory(entry) ||
            (fs::status(entry).permissions() & fs::perms::owner_exec) != fs::perms::none)
            added |= fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(entry, added, fs::perm_options::add);
    };
    open(top);
    for (const auto& entry : fs::recursive_directory_iterator(top))
        open(entry.path());
}

/// The program and the assets it reads.
struct Program {
    std::filesystem::path binary;
    std::filesystem::path assets;

    /// The command line starting it on `args`.
    [[nodiscard]] std::vector<std::string> command(const std::vector<std::string>& args) const {
        std::vector<std::string> line = {binary.string(), "--assets", assets.string()};
        line.insert(line.end(), args.begin(), args.end());
        return line;
    }
};

/// The built program, where the build put it.
inline Program builtProgram() {
    return {QUORBEL_BINARY, QUORBEL_ASSETS_DIR};
}

/// A copy of the built program and its assets in `folder`/program, open to anyone. The
/// program, large with its debug information, is a second name of the same file where it
/// may be: on the same file system, and runnable by anyone already.
inline Program copyOfProgramIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path home = folder / "program";
    fs::create_directories(home);
    const Program copy{home / fs::path(QUORBEL_BINARY).filename(), home / "assets"};
    constexpr auto runnableByAnyone = fs::perms::others_read | fs::perms::others_exec;
    std::error_code notLinked = std::make_error_code(std::errc::permission_denied);
    if ((fs::status(QUORBEL_BINARY).permissions() & runnableByAnyone) == runnableByAnyone)
        fs::create_hard_link(QUORBEL_BINARY, copy.binary, notLinked);
    if (notLinked) fs::copy_file(QUORBEL_BINARY, copy.binary);
    fs::copy(QUORBEL_ASSETS_DIR, copy.assets, fs::copy_options::recursive);
    openToOthers(home);
    return copy;
}

/// `command` run as the user and group `id` with no other groups (root only).
inline std::vector<std::string> asUser(const char* id, const std::vector<std::string>& command) {
    std::vector<std::string> line = {"/usr/bin/setpriv", std::string("--reuid=") + id,
                                     std::string("--regid=") + id, "--clear-groups"};
    line.insert(line.end(), command.begin(), command.end());
    return line;
}

} // namespace testing_support
