#include "engine/storage/data_folder_lock.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / fileName;
    // O_NOFOLLOW: a link planted at the name never makes us create a file elsewhere.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        reason_ = "cannot open the lock file \"" + file.string() +
                  "\": " + std::error_code(errno, std::generic_category()).message();
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        outcome_ = Outcome::Taken;
        reason_ = "the game is already running on the data folder " + dataDir.string();
    } else {
        reason_ = "cannot lock \"" + file.string() +
                  "\": " + std::error_code(err, std::generic_category()).message();
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
