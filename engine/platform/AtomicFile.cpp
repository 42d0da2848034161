#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    // A signal may interrupt the write before any byte is taken; that is retried rather than
    // reported.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may accept only part of the text, so the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail. In a
// browser the files live in memory until the page copies them to its persistent storage, which
// it does asynchronously when asked here (docs/web.md).
void SyncFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module['tsPersist']) Module['tsPersist']();
  });
#endif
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

namespace {

std::string TemporaryPrefix(const std::filesystem::path& path) {
  // For "settings.json" this gives "settings.json.tmp".
  return path.filename().string() + ".tmp";
}

// Whether `name` is a temporary file of `prefix` that no running replacement owns: the plain
// old name, one of this process (replacements here run one at a time) or of a process gone.
bool IsStaleTemporary(const std::string& name, const std::string& prefix) {
  if (name == prefix) return true;
  if (!name.starts_with(prefix + "-")) return false;
  // With the prefix "settings.json.tmp", the name "settings.json.tmp-4321-7" leaves "4321-7": the
  // dash is at 4 and the digits before it give process 4321. A name without that form is not
  // treated as stale.
  const std::string rest = name.substr(prefix.size() + 1);
  const auto dash = rest.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  long long pid = 0;
  for (std::size_t i = 0; i < dash; ++i) {
    // The bound is tested before the multiplication, so a long run of digits is refused before it
    // can overflow.
    if (rest[i] < '0' || rest[i] > '9' || pid > 1'000'000'000) return false;
    pid = pid * 10 + (rest[i] - '0');
  }
  if (pid == ::getpid()) return true;
  // Signal 0 delivers nothing and only checks that the process exists. Only ESRCH means it is
  // gone; a refusal for lack of permission means it is running, so its file stays.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

template <class Visit>
void ForEachTemporary(const std::filesystem::path& path, Visit visit) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  // An error while opening or reading the folder ends the scan quietly, with whatever was visited
  // until then.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == prefix || name.starts_with(prefix + "-")) visit(it->path(), name, prefix);
  }
}

// Unlinks leftovers (a link is removed itself, never what it points at); a folder is not ours.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  ForEachTemporary(
      path, [](const std::filesystem::path& p, const std::string& name, const std::string& prefix) {
        struct stat st {};
        // lstat describes a link itself, so a link to a folder is still removable while a real
        // folder is skipped.
        if (::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && IsStaleTemporary(name, prefix))
          ::unlink(p.c_str());
      });
}

// A new name of this process; after a clash (a stale file of another user that cannot be
// removed may bear this process's id) a random part makes the next one unguessable.
std::filesystem::path NewTemporaryPath(const std::filesystem::path& path, bool clashed) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  if (clashed) {
    std::random_device random;
    temporary += "-" + std::to_string(random()) + std::to_string(random());
  }
  return temporary;
}

constexpr int kNameAttempts = 16;

}  // namespace

std::vector<std::filesystem::path> TemporaryFilesOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  ForEachTemporary(path, [&](const std::filesystem::path& p, const std::string&,
                             const std::string&) { found.push_back(p); });
  return found;
}

std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                                const WriteInterruption& interruption) {
  const auto stopsAt = [&](WriteStep step) { return interruption && interruption(step); };
  RemoveStaleTemporaries(path);
  if (stopsAt(WriteStep::CreateTemporary)) return Interrupted(WriteStep::CreateTemporary);
  // A new file of our own: never one that is there already, never the target of a link.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = NewTemporaryPath(path, attempt > 0);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error) {
  error = ReplaceFileContents(path, text);
  return error.empty();
}

}  // namespace ts
