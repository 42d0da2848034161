#pragma once
// One instance of the game at a time writes a data directory: a second one, started while the
// first runs, would read the save, and its whole map written later would take back what the
// first saved meanwhile. The lock is an advisory flock on a file in the folder, held for the
// life of this object and let go by the system when the process dies, so no stale lock stays.
#include <string>

namespace ts {

class DataDirectoryLock {
 public:
  explicit DataDirectoryLock(const std::string& lockFile);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // False when another process holds the folder (or the lock file cannot be opened: then
  // nobody can tell, and writing is the greater risk).
  bool Held() const { return fd_ >= 0; }
  // Why it is not held; empty when it is.
  const std::string& Reason() const { return reason_; }

 private:
  int fd_ = -1;
  std::string reason_;
};

}  // namespace ts
