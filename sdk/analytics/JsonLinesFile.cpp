#include "sdk/analytics/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {

bool JsonLinesFile::Append(std::string_view line, std::string& whyNot) const {
  // O_NONBLOCK: a FIFO with no reader would hold the game up; it and any other thing that is
  // not a regular file are refused.
  const int fd = ::open(path_.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    whyNot = errno == ELOOP   ? std::string("a link stands in place of the file")
             : errno == ENXIO ? std::string("not a regular file")
                              : std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    whyNot = "not a regular file";
    return false;
  }
  std::string text(line);
  text += '\n';
  // One write call per line: with O_APPEND the line lands whole at the end.
  std::string_view rest = text;
  bool allWritten = true;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whyNot = n < 0 ? std::strerror(errno) : "nothing written";
      allWritten = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  const bool closed = ::close(fd) == 0;
  if (allWritten && !closed) whyNot = std::strerror(errno);
  return allWritten && closed;
}

}  // namespace ts
