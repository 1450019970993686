#include "engine/storage/data_folder_lock.hpp"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "engine/storage/atomic_file.hpp"

namespace engine {

namespace {

std::string osReason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

/// What stands at the lock file's name, for a message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

/// Whether a process holds an flock on the file (device, inode), from /proc/locks; nothing
/// where the system does not say. A lock file another user left unreadable may be held by
/// that user's game, which a new lock file in its place would let this one run beside.
std::optional<bool> heldByAProcess(dev_t device, ino_t inode) {
    std::ifstream locks("/proc/locks");
    if (!locks) return std::nullopt;
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    // "1: FLOCK  ADVISORY  WRITE 3996 fe:00:10953159 0 EOF"; waiters have "->" after the number.
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.size() >= 6 && w[1] == "FLOCK" && w[5] == wanted) return true;
    }
    return false;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) : dataDir_(dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const FileDescriptor folder(::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!folder.valid() || ::fstat(folder.get(), &info) != 0) {
        unusable("cannot open the data folder " + quoted(dataDir) + ": " + osReason(errno));
        return;
    }
    folderId_ = {info.st_dev, info.st_ino};
    // Each try that finds the name changed under it (another game making room at the same
    // moment) tries again; a few are far more than two games starting together need.
    for (int tries = 0; tries < 8; ++tries)
        if (tryOnce(folder.get())) return;
    unusable("the lock file " + quoted(dataDir / fileName) +
             " kept changing while it was being taken");
}

bool DataFolderLock::tryOnce(int folder) {
    const std::string name(fileName);
    const std::filesystem::path file = dataDir_ / fileName;
    // Something that cannot hold the lock makes room for a lock file: kept, never followed.
    const auto makeRoom = [&](const std::string& what) {
        std::filesystem::path kept = setAsideDamagedFile(file);
        const int err = errno;
        if (kept.empty()) {
            unusable(quoted(file) + " is " + what +
                     ", which cannot hold the lock, and cannot be set aside: " + osReason(err));
            return true;
        }
        setAside_ = std::move(kept);
        return false;
    };
    struct stat before {};
    const bool present = ::fstatat(folder, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) == 0;
    if (present && !S_ISREG(before.st_mode)) return makeRoom(kindOf(before.st_mode));

    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor fd(::openat(folder, name.c_str(), O_RDWR | O_CREAT | kOpen, 0666));
    if (!fd.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int refused = errno;
        // A lock file this player may not write is locked through a read-only descriptor.
        fd = FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | kOpen));
        if (!fd.valid() && errno == ENOENT) {
            unusable("cannot make the lock file " + quoted(file) + ": " + osReason(refused));
            return true;
        }
        if (!fd.valid() && (errno == EACCES || errno == EPERM)) {
            struct stat unreadable {};
            if (::fstatat(folder, name.c_str(), &unreadable, AT_SYMLINK_NOFOLLOW) != 0)
                return false; // gone meanwhile
            if (heldByAProcess(unreadable.st_dev, unreadable.st_ino).value_or(false)) {
                outcome_ = Outcome::Taken;
                reason_ = "the game is already running on the data folder " + dataDir_.string();
                return true;
            }
            return makeRoom("a file this user cannot open");
        }
    }
    if (!fd.valid()) {
        const int err = errno;
        // ELOOP, EISDIR: the name changed between the look and the open.
        if (err == ELOOP || err == EISDIR || err == ENXIO) return false;
        unusable("cannot open the lock file " + quoted(file) + ": " + osReason(err));
        return true;
    }
    struct stat held {};
    if (::fstat(fd.get(), &held) != 0) {
        unusable("cannot open the lock file " + quoted(file) + ": " + osReason(errno));
        return true;
    }
    if (!S_ISREG(held.st_mode)) return false; // the look above sets it aside next time

    int result = 0;
    do {
        result = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            outcome_ = Outcome::Taken;
            reason_ = "the game is already running on the data folder " + dataDir_.string();
        } else {
            unusable("cannot lock " + quoted(file) + ": " + osReason(err));
        }
        return true;
    }
    // Another game may have set this file aside between our open and our lock: the lock
    // counts only while the name still leads to the file locked.
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        FileId{now.st_dev, now.st_ino} != FileId{held.st_dev, held.st_ino})
        return false;
    fd_ = std::move(fd);
    lockId_ = {held.st_dev, held.st_ino};
    outcome_ = Outcome::Held;
    return true;
}

void DataFolderLock::unusable(const std::string& why) {
    outcome_ = Outcome::Unusable;
    reason_ = why;
}

std::optional<std::string> DataFolderLock::lost() const {
    if (outcome_ != Outcome::Held) return reason_;
    struct stat info {};
    if (::stat(dataDir_.c_str(), &info) != 0 || FileId{info.st_dev, info.st_ino} != folderId_)
        return "the data folder " + quoted(dataDir_) +
               " is no longer the one this game opened (it was moved, deleted or replaced "
               "while the game ran)";
    const std::filesystem::path file = dataDir_ / fileName;
    if (::lstat(file.c_str(), &info) != 0 || FileId{info.st_dev, info.st_ino} != lockId_)
        return "the lock file " + quoted(file) +
               " was removed or replaced while the game ran, so another game could open the "
               "data folder";
    return std::nullopt;
}

} // namespace engine
