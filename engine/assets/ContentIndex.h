#pragma once
// The list of every file of a content folder with its size, written when the content is built.
// The game finds its files through it and never lists a folder: a packaged build's assets cannot
// be listed, and a folder's listing may be refused.
//
// Text, one entry a line, every line ending in '\n':
//   content-index 1 COUNT
//   SIZE PATH
//   ...
// PATH is relative to the content folder with '/' between names; the entries are sorted by path.
// COUNT lets a cut-short or hand-edited index be told from a whole one.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

inline constexpr const char* kContentIndexFile = "content.index";

class ContentIndex {
 public:
  ContentIndex() = default;
  explicit ContentIndex(std::map<std::string, std::uint64_t> sizes) : sizes_(std::move(sizes)) {}

  // Reads index text; throws ContentError naming `file` on the first line that cannot be used.
  static ContentIndex Parse(std::string_view text, const std::string& file);
  // The text Parse reads back.
  std::string Format() const;

  // The listed size of a file; null when the index does not list it.
  const std::uint64_t* SizeOf(const std::string& path) const;
  // The names of the files directly in `folder` ("Audio/BGM"; "" for the top), not in its
  // sub-folders, sorted.
  std::vector<std::string> FilesIn(std::string_view folder) const;
  const std::map<std::string, std::uint64_t>& Entries() const { return sizes_; }

  // Whether a path may stand in an index: relative, '/'-separated, no empty, "." or ".." name,
  // no backslash or control character.
  static bool IsCleanPath(std::string_view path);

 private:
  std::map<std::string, std::uint64_t> sizes_;
};

}  // namespace ts
