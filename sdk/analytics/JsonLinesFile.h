#pragma once
// Appends whole lines to a file through SDL's file API (which also reaches the app's storage
// on Android). The file is opened for each line and closed after it, so every line is on disk
// when Append returns.
#include <string>
#include <string_view>

namespace ts {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Appends `line` and a newline; false with a reason when the file cannot be written.
  bool Append(std::string_view line, std::string& whyNot) const;

 private:
  std::string path_;
};

}  // namespace ts
