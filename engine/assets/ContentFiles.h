#pragma once
// Reads files of the content folder (and any file by full path) through SDL's file API, which
// also reads packaged assets on Android.
#include <optional>
#include <string>
#include <string_view>

namespace ts {

class ContentFiles {
 public:
  explicit ContentFiles(std::string root) : root_(std::move(root)) {}
  const std::string& Root() const { return root_; }
  // The full path of a content-relative path. A name that would leave the content folder
  // (absolute, or with a ".." part) throws a ContentError naming it: every content file is
  // found through here, so no scene, template or asset name reaches outside.
  std::string PathOf(const std::string& relative) const;
  // Whether `relative` is absolute, holds a ".." part or a NUL byte.
  static bool LeavesRoot(std::string_view relative);
  std::optional<std::string> ReadText(const std::string& relative) const { return ReadFile(PathOf(relative)); }
  bool Exists(const std::string& relative) const;
  // Reads a whole file by full path; nullopt when it cannot be opened or read.
  static std::optional<std::string> ReadFile(const std::string& path);

 private:
  std::string root_;
};

}  // namespace ts
