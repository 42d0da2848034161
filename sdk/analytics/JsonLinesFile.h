#pragma once
// Appends whole lines to a file in the app's data folder. The file is opened for each line and
// closed after it, so every line is on disk when Append returns.
//
// This is the one exception to SDL's file API among the game's readers and writers of the
// app's files besides the atomic replacement of the save and settings files: SDL opens files
// with fopen, which follows a link planted in place of the file, and an append through a link
// would write wherever it points. POSIX open() with O_NOFOLLOW refuses that. The data folder is a
// real folder on every platform the game runs on (Android's app storage included), so SDL's
// packaged-asset reading is not needed here.
#include <string>
#include <string_view>

namespace ts {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Appends `line` and a newline; false with a reason when the file cannot be written (also
  // when a link stands in its place).
  bool Append(std::string_view line, std::string& whyNot) const;

 private:
  std::string path_;
};

}  // namespace ts
