#pragma once
// Reads files of the content folder (and any file by full path) through SDL's file API, which
// also reads packaged assets on Android. Content files are found through the folder's index
// (ContentIndex.h), never by listing a folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentIndex.h"

namespace ts {

class ContentFiles {
 public:
  // Reads ROOT/content.index on first use; a missing or damaged index is a ContentError.
  explicit ContentFiles(std::string root) : root_(std::move(root)) {}
  // Takes the index from `indexSource` at every use instead: for a folder that changes while it
  // is in use (tests write their content as they go).
  ContentFiles(std::string root, std::function<ContentIndex()> indexSource)
      : root_(std::move(root)), indexSource_(std::move(indexSource)) {}

  const std::string& Root() const { return root_; }
  // The full path of a content-relative path. A name that would leave the content folder
  // (absolute, or with a ".." part) throws a ContentError naming it: every content file is
  // found through here, so no scene, template or asset name reaches outside.
  std::string PathOf(const std::string& relative) const;
  // Whether `relative` is absolute, holds a ".." part or a NUL byte.
  static bool LeavesRoot(std::string_view relative);
  // A content file's bytes; nullopt when it is neither listed nor there. A file that is there
  // but not listed, listed but unreadable, or of another size than listed is a ContentError
  // naming it: the index is stale.
  std::optional<std::string> ReadText(const std::string& relative) const;
  // Whether the index lists the file.
  bool Exists(const std::string& relative) const;
  // The names of the listed files directly in a folder, sorted.
  std::vector<std::string> FilesIn(const std::string& folder) const;
  // Reads a whole file by full path; nullopt when it cannot be opened or read.
  static std::optional<std::string> ReadFile(const std::string& path);

 private:
  std::shared_ptr<const ContentIndex> Index() const;

  std::string root_;
  std::function<ContentIndex()> indexSource_;
  mutable std::shared_ptr<const ContentIndex> index_;
};

}  // namespace ts
