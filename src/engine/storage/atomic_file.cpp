#include "engine/storage/atomic_file.hpp"

#include "engine/storage/file_descriptor.hpp"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string osReason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

/// Writes all of `bytes`, again after an interruption: 0, or why not (errno).
int writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A regular file never accepts zero bytes of a non-empty write; stop rather than spin.
        if (n == 0) return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

/// Removes the temporary file on scope exit unless the write got as far as renaming it.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryFileGuard() {
        if (armed_) ::unlink(path_.c_str());
    }
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

    void disarm() { armed_ = false; }

private:
    std::filesystem::path path_;
    bool armed_ = true;
};

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

PersistStep& persistStep() {
    static PersistStep step;
    return step;
}

/// rename(2) that fails with EEXIST rather than replace `to`; ENOSYS where the C library has
/// no such call (the browser's).
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

int fsyncRetrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

void setWriteHook(WriteHook hook) {
    writeHook() = std::move(hook);
}

void setPersistStep(PersistStep step) {
    persistStep() = std::move(step);
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid());
    return tmp;
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               std::string_view bytes, Durability durability) {
    const bool synced = durability == Durability::Synced;
    const auto failure = [&file](std::string_view step, int err) {
        return "cannot write " + quoted(file) + ": " + std::string(step) + ": " + osReason(err);
    };

    const std::filesystem::path tmp = temporaryPathFor(file);
    if (const WriteHook& hook = writeHook()) {
        if (const int refused = hook(file, bytes); refused != 0)
            return failure("creating temporary file " + quoted(tmp), refused);
    }
    // The temporary name is ours alone (it holds our process id): whatever is there was left
    // by a crashed run with the same id, or planted. It is removed, never opened, and the
    // file is made anew: O_EXCL and O_NOFOLLOW refuse a link put there meanwhile, so the
    // write never lands outside the folder.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
        return failure("removing stale temporary file " + quoted(tmp), errno);
    FileDescriptor out(
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out.valid()) return failure("creating temporary file " + quoted(tmp), errno);
    TemporaryFileGuard guard(tmp);

    if (const int error = writeAll(out.get(), bytes))
        return failure("writing temporary file " + quoted(tmp), error);
    if (synced && fsyncRetrying(out.get()) != 0) {
        return failure("syncing temporary file " + quoted(tmp), errno);
    }
    // Some file systems only report a failed write-back when the file is closed.
    if (out.close() != 0) return failure("closing temporary file " + quoted(tmp), errno);
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        return failure("renaming temporary file " + quoted(tmp) + " over it", errno);
    }
    guard.disarm();
    if (!synced) return std::nullopt;

    // The rename itself lives in the folder; sync the folder so it survives a power loss.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return failure("opening folder " + quoted(folder) + " to sync it", errno);
    // EINVAL: the file system cannot sync a folder; there is nothing more we can do there.
    if (fsyncRetrying(dir.get()) != 0 && errno != EINVAL) {
        return failure("syncing folder " + quoted(folder), errno);
    }
    if (const PersistStep& persist = persistStep()) {
        if (auto error = persist(file))
            return "cannot write " + quoted(file) + ": keeping it: " + *error;
    }
    return std::nullopt;
}

std::optional<std::string> appendDurably(const std::filesystem::path& file,
                                         std::string_view bytes) {
    const auto failure = [&file](std::string_view step, int err) {
        return "cannot append to " + quoted(file) + ": " + std::string(step) + ": " + osReason(err);
    };
    if (const WriteHook& hook = writeHook()) {
        if (const int refused = hook(file, bytes); refused != 0) return failure("opening", refused);
    }
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!out.valid()) return failure("opening", errno);
    struct stat info {};
    if (::fstat(out.get(), &info) != 0) return failure("checking", errno);
    if (!S_ISREG(info.st_mode)) return failure("checking", EINVAL);
    if (const int error = writeAll(out.get(), bytes)) return failure("writing", error);
    if (fsyncRetrying(out.get()) != 0) return failure("syncing", errno);
    if (out.close() != 0) return failure("closing", errno);
    if (const PersistStep& persist = persistStep()) {
        if (auto error = persist(file))
            return "cannot append to " + quoted(file) + ": keeping it: " + *error;
    }
    return std::nullopt;
}

std::size_t removeStaleTemporaryFiles(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + ".tmp-";
    std::size_t removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(first, last, pid);
        if (error != std::errc{} || end != last || first == last || pid <= 0) continue;
        // ESRCH: no such process. EPERM means it lives (under another user).
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

ReadResult readWholeFile(const std::filesystem::path& file, std::string& out,
                         std::size_t maxBytes) {
    out.clear();
    const auto failure = [&file, &out](ReadStatus status, const std::string& reason) {
        out.clear();
        return ReadResult{status, "cannot read " + quoted(file) + ": " + reason};
    };

    // Non-blocking, so that opening a FIFO does not wait for a writer; anything but a
    // regular file (a folder, a pipe, a device) is refused before a byte is read: a pipe
    // could block for ever, a device never end.
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!in.valid()) {
        const int err = errno;
        // ENOTDIR: a part of the path is a file, so there is no file at the path either.
        const bool missing = err == ENOENT || err == ENOTDIR;
        return failure(missing ? ReadStatus::Missing : ReadStatus::Failed, osReason(err));
    }
    struct stat info {};
    if (::fstat(in.get(), &info) != 0) return failure(ReadStatus::Failed, osReason(errno));
    if (!S_ISREG(info.st_mode)) return failure(ReadStatus::Failed, "not a regular file");
    if (const int flags = ::fcntl(in.get(), F_GETFL);
        flags < 0 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failure(ReadStatus::Failed, osReason(errno));
    const auto tooLarge = [&] {
        return failure(ReadStatus::TooLarge,
                       "larger than the limit of " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

    // The size may change while reading; read until end of file but never past the limit.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(ReadStatus::Failed, osReason(errno));
        }
        if (n == 0) break;
        const auto count = static_cast<std::size_t>(n);
        if (count > maxBytes - out.size()) return tooLarge();
        out.append(buffer, count);
    }
    return ReadResult{};
}

std::filesystem::path setAsideDamagedFile(const std::filesystem::path& file) {
    // Far more kept-aside copies than any player will collect; the bound only stops a loop.
    constexpr int maxCopies = 10000;
    for (int n = 1; n <= maxCopies; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        if (renameWithoutReplacing(file, candidate) == 0) return candidate;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // The file system cannot rename without replacing: check first. Two processes setting
        // aside at the very same moment could then race, which is acceptable here.
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        if (errno != ENOENT) return {};
        if (std::rename(file.c_str(), candidate.c_str()) == 0) return candidate;
        return {};
    }
    return {};
}

} // namespace engine
