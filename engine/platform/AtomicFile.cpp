#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {
namespace {

std::string Failure(WriteStep step, const std::filesystem::path& file, int error) {
  return std::string(WriteStepName(step)) + " failed for " + file.string() + ": " +
         std::strerror(error);
}

std::string Interrupted(WriteStep step) {
  return std::string("interrupted at ") + WriteStepName(step);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const char* WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::CreateTemporary:
      return "creating the temporary file";
    case WriteStep::Write:
      return "writing";
    case WriteStep::Sync:
      return "flushing to disk";
    case WriteStep::Close:
      return "closing";
    case WriteStep::Rename:
      return "replacing the file";
  }
  return "?";
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                                const WriteInterruption& interruption) {
  const auto stopsAt = [&](WriteStep step) { return interruption && interruption(step); };
  const std::filesystem::path temporary = TemporaryPathFor(path);

  if (stopsAt(WriteStep::CreateTemporary)) return Interrupted(WriteStep::CreateTemporary);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(WriteStep::CreateTemporary, temporary, errno);

  // On a real failure the temporary file goes again; the old file was never touched.
  const auto abandon = [&](WriteStep step, int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(step, temporary, error);
  };

  if (stopsAt(WriteStep::Write)) {
    WriteAll(fd, text.substr(0, text.size() / 2));
    ::close(fd);
    return Interrupted(WriteStep::Write);
  }
  if (!WriteAll(fd, text)) return abandon(WriteStep::Write, errno);

  if (stopsAt(WriteStep::Sync)) {
    ::close(fd);
    return Interrupted(WriteStep::Sync);
  }
  if (::fsync(fd) != 0) return abandon(WriteStep::Sync, errno);

  if (stopsAt(WriteStep::Close)) {
    ::close(fd);
    return Interrupted(WriteStep::Close);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(WriteStep::Close, temporary, error);
  }

  if (stopsAt(WriteStep::Rename)) return Interrupted(WriteStep::Rename);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(WriteStep::Rename, path, error);
  }
  SyncFolder(path.parent_path());
  return {};
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  error = ReplaceFileContents(path, text);
  return error.empty();
}

}  // namespace ts
