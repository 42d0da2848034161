/*
 * Turns names relative to a content folder into file bytes and checks the folder's index against
 * what is really there. ReadText, Exists and FilesIn put the name through PathOf, which throws
 * when it would leave the root, and look it up in Index. ReadText then compares what ReadFile
 * returns with the listed size, so a stale index surfaces as an error. ReadFile takes a full path
 * and consults no index, which lets Index load the index file through it.
 */
#include "engine/assets/ContentFiles.h"

#include <SDL_rwops.h>

#include "engine/assets/ContentError.h"
#include "engine/core/RegularFile.h"

namespace ts {

bool ContentFiles::LeavesRoot(std::string_view relative) {
  // A NUL would end the name early once it is passed on as a C string, so the part checked here
  // would not be the part opened.
  if (relative.starts_with('/') || relative.find('\0') != std::string_view::npos) return true;
  // Whole parts are compared: "a/../b" is refused, "a..b" is not. An empty name has one empty part
  // and passes, so FilesIn can be asked for the top folder.
  for (std::size_t start = 0; start <= relative.size();) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string ContentFiles::PathOf(const std::string& relative) const {
  if (LeavesRoot(relative))
    throw ContentError(relative, "", "", "the name leaves the content folder");
  return root_ + "/" + relative;
}

std::optional<std::string> ContentFiles::ReadFile(const std::string& path) {
  // Only a regular file is read, opened without blocking: a FIFO would hold the run up.
  FileRead read = ReadRegularFile(path);
  if (read.outcome == FileRead::Outcome::Text) return std::move(read.text);
  // Only a missing path goes on to SDL; one that is there but could not be read ends here.
  if (read.outcome != FileRead::Outcome::Missing) return std::nullopt;
  // Not on the file system: on Android a relative path opens from the package's assets.
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string data;
  const Sint64 size = SDL_RWsize(rw);
  if (size < 0) {
    SDL_RWclose(rw);
    return std::nullopt;
  }
  if (size > 0) {
    try {
      data.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {  // a size no file of ours has: not a readable file
      SDL_RWclose(rw);
      return std::nullopt;
    }
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it repeats until the size is reached or
    // nothing more comes. A short total counts as unreadable.
    while (got < data.size()) {
      const std::size_t n = SDL_RWread(rw, data.data() + got, 1, data.size() - got);
      if (n == 0) break;
      got += n;
    }
    data.resize(got);
    if (got != static_cast<std::size_t>(size)) {
      SDL_RWclose(rw);
      return std::nullopt;
    }
  }
  SDL_RWclose(rw);
  return data;
}

// A parsed index is kept for later calls; if reading or parsing throws, nothing is kept and the
// next call tries again.
std::shared_ptr<const ContentIndex> ContentFiles::Index() const {
  if (indexSource_) return std::make_shared<const ContentIndex>(indexSource_());
  if (!index_) {
    const std::string file = PathOf(kContentIndexFile);
    const auto text = ReadFile(file);
    if (!text)
      throw ContentError(
          file, "", "",
          "missing: the content folder has no index of its files (the build writes it)");
    index_ = std::make_shared<const ContentIndex>(ContentIndex::Parse(*text, file));
  }
  return index_;
}

std::optional<std::string> ContentFiles::ReadText(const std::string& relative) const {
  // Held for the whole method because listed points into this index, and with indexSource_ nothing
  // else owns it.
  const auto index = Index();
  const std::uint64_t* listed = index->SizeOf(relative);
  auto bytes = ReadFile(PathOf(relative));
  if (!listed) {
    if (bytes)
      throw ContentError(PathOf(relative), "", "",
                         std::string("not listed in ") + kContentIndexFile +
                             ": the index is stale (rebuild the content)");
    return std::nullopt;
  }
  if (!bytes)
    throw ContentError(PathOf(relative), "", "",
                       std::string("listed in ") + kContentIndexFile + " but cannot be read");
  if (bytes->size() != *listed)
    throw ContentError(PathOf(relative), "", "",
                       "has " + std::to_string(bytes->size()) + " bytes but " + kContentIndexFile +
                           " gives " + std::to_string(*listed) +
                           ": the index is stale (rebuild the content)");
  return bytes;
}

bool ContentFiles::Exists(const std::string& relative) const {
  PathOf(relative);  // a name leaving the folder is an error, not just an absent file
  return Index()->SizeOf(relative) != nullptr;
}

std::vector<std::string> ContentFiles::FilesIn(const std::string& folder) const {
  PathOf(folder);
  return Index()->FilesIn(folder);
}

}  // namespace ts
