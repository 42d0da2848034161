/*
 * Lists the regular files under a content folder with their sizes and saves that list as the
 * folder's index. WriteContentIndex takes the finished index from IndexOfFolder before it opens
 * its temporary file, so a failed listing leaves the old index alone.
 */
#include "engine/assets/detail/ContentIndexWriter.h"

#include <fstream>
#include <stdexcept>

namespace ts {

ContentIndex IndexOfFolder(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::uint64_t> sizes;
  std::error_code ec;
  // Linked folders count as the folders they stand for (tests link the build's art in).
  fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec),
      end;
  if (ec) throw std::runtime_error("cannot list " + root.string() + ": " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) throw std::runtime_error("cannot list " + root.string() + ": " + ec.message());
    if (!it->is_regular_file()) continue;
    const std::string path = it->path().lexically_relative(root).generic_string();
    // Also skips a "content.index.new" left by an interrupted write. Only the top folder's index
    // is meant: one in a subfolder has a longer path and is listed.
    if (path == kContentIndexFile || path.rfind(std::string(kContentIndexFile) + ".", 0) == 0)
      continue;
    if (!ContentIndex::IsCleanPath(path))
      throw std::runtime_error("cannot index " + it->path().string() + ": its name");
    sizes.emplace(path, static_cast<std::uint64_t>(it->file_size()));
  }
  // A failed increment turns the iterator into end, which stops the loop; without this check a
  // partial list would pass for a whole one.
  if (ec) throw std::runtime_error("cannot list " + root.string() + ": " + ec.message());
  return ContentIndex(std::move(sizes));
}

void WriteContentIndex(const std::filesystem::path& root) {
  const std::string text = IndexOfFolder(root).Format();
  const auto file = root / kContentIndexFile;
  // A whole new file renamed over the old one: a reader never sees half an index.
  auto temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, since buffered bytes may fail only when flushed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace ts
