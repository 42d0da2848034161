#pragma once
// Reads files of the content folder (and any file by full path) through SDL's file API, which
// also reads packaged assets on Android.
#include <optional>
#include <string>

namespace ts {

class ContentFiles {
 public:
  explicit ContentFiles(std::string root) : root_(std::move(root)) {}
  const std::string& Root() const { return root_; }
  // The full path of a content-relative path.
  std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }
  std::optional<std::string> ReadText(const std::string& relative) const { return ReadFile(PathOf(relative)); }
  bool Exists(const std::string& relative) const;
  // Reads a whole file by full path; nullopt when it cannot be opened or read.
  static std::optional<std::string> ReadFile(const std::string& path);

 private:
  std::string root_;
};

}  // namespace ts
