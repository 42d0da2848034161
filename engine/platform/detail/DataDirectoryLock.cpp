/*
 * Takes an exclusive lock without waiting and stores the descriptor in fd_ only on success, so the
 * destructor closes just a held one.
 */
#include "engine/platform/detail/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {

DataDirectoryLock::DataDirectoryLock(const std::string& lockFile) {
  // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, which
  // would prolong the lock.
  const int fd =
      ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason_ = std::string("its lock file cannot be opened: ") + std::strerror(errno);
    return;
  }
  int result = 0;
  // Only a call interrupted by a signal is repeated; a lock held elsewhere fails at once.
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    reason_ = errno == EWOULDBLOCK ? "another instance of the game is using it"
                                   : std::string("it cannot be locked: ") + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace ts
