/*
 * Reads through a raw descriptor in three stages: the open sorts out missing, unreadable and
 * refused paths, fstat settles what kind of file was opened, and a loop gathers the bytes.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {
namespace {

FileRead Refused(FileRead::Outcome outcome, std::string error) {
  FileRead r;
  r.outcome = outcome;
  r.error = std::move(error);
  return r;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, FileLinks links) {
  // O_NONBLOCK: opening a FIFO for reading waits for a writer otherwise.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (links == FileLinks::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // A default FileRead already has the outcome Missing.
    if (errno == ENOENT) return {};
    if (errno == ELOOP && links == FileLinks::Refuse)
      return Refused(FileRead::Outcome::NotAFile, "cannot be read: a link stands in its place");
    return Refused(FileRead::Outcome::Unreadable, std::strerror(errno));
  }
  struct stat st {};
  // Checked on the open descriptor, not the path, so the file tested is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Refused(FileRead::Outcome::NotAFile, "cannot be read: not a regular file");
  }
  FileRead r;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, as close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Refused(FileRead::Outcome::Unreadable, std::strerror(error));
    }
    if (n == 0) break;
    r.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.outcome = FileRead::Outcome::Text;
  return r;
}

}  // namespace ts
