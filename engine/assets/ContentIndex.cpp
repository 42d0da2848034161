/*
 * Parses, writes and queries the sorted path-to-size list of a content folder. Parse takes the
 * text line by line, checking number, path, order and count before it builds an index, and throws
 * at the first bad line. Format emits the same text from the map, and FilesIn relies on that map's
 * sorted order.
 */
#include "engine/assets/ContentIndex.h"

#include <charconv>

#include "engine/assets/ContentError.h"

namespace ts {
namespace {

constexpr std::string_view kMagic = "content-index 1 ";
// No content file comes near this; a larger number is a damaged index.
constexpr std::uint64_t kMaxSize = std::uint64_t{1} << 40;
constexpr std::uint64_t kMaxCount = 1'000'000;

// Twenty digits is the longest a 64-bit value needs, and from_chars reports what still overflows.
// Leading zeros are refused, so "0" passes and "007" does not.
bool ParseNumber(std::string_view s, std::uint64_t max, std::uint64_t& out) {
  if (s.empty() || s.size() > 20 || (s.size() > 1 && s[0] == '0')) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out <= max;
}

}  // namespace

bool ContentIndex::IsCleanPath(std::string_view path) {
  if (path.empty() || path.size() > 1024) return false;
  std::size_t start = 0;
  // Runs once more when start equals the size, so a trailing slash as in "a/" yields an empty name
  // and is refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
    for (unsigned char c : name)
      if (c < 0x20 || c == 0x7f || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

ContentIndex ContentIndex::Parse(std::string_view text, const std::string& file) {
  std::size_t lineNo = 0;
  auto fail = [&](const std::string& message) -> void {
    throw ContentError(file, "", "", "line " + std::to_string(lineNo) + ": " + message);
  };
  auto nextLine = [&](std::string_view& line) {
    if (text.empty()) return false;
    ++lineNo;
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) fail("the index is cut short (no line end)");
    line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    return true;
  };

  std::string_view line;
  if (!nextLine(line)) {
    lineNo = 1;
    fail("empty; expected \"content-index 1 COUNT\"");
  }
  std::uint64_t count = 0;
  if (line.substr(0, kMagic.size()) != kMagic ||
      !ParseNumber(line.substr(kMagic.size()), kMaxCount, count))
    fail("expected \"content-index 1 COUNT\"");

  std::map<std::string, std::uint64_t> sizes;
  std::string previous;
  while (nextLine(line)) {
    // Splits at the first space only: "12 a b.png" is size 12 and path "a b.png".
    const std::size_t space = line.find(' ');
    std::uint64_t size = 0;
    if (space == std::string_view::npos || !ParseNumber(line.substr(0, space), kMaxSize, size))
      fail("expected \"SIZE PATH\"");
    const std::string path(line.substr(space + 1));
    if (!IsCleanPath(path)) fail("not a path inside the content folder: \"" + path + "\"");
    if (path == kContentIndexFile) fail("the index lists itself");
    // Strict byte order, the order Format writes from the map, also exposes duplicates; previous
    // is empty only before the first entry.
    if (!previous.empty() && path <= previous)
      fail(path == previous ? "\"" + path + "\" is listed twice"
                            : "\"" + path + "\" is out of order");
    if (sizes.size() == count)
      fail("more entries than the " + std::to_string(count) + " its first line gives");
    sizes.emplace(path, size);
    previous = path;
  }
  // Only too few entries can remain here, as the loop refuses any beyond count.
  if (sizes.size() != count) {
    lineNo = 1;
    fail("lists " + std::to_string(sizes.size()) + " files but its first line gives " +
         std::to_string(count) +
         ": an entry was removed or the index is cut short (rebuild the content)");
  }
  return ContentIndex(std::move(sizes));
}

std::string ContentIndex::Format() const {
  std::string out = std::string(kMagic) + std::to_string(sizes_.size()) + "\n";
  for (const auto& [path, size] : sizes_) out += std::to_string(size) + " " + path + "\n";
  return out;
}

const std::uint64_t* ContentIndex::SizeOf(const std::string& path) const {
  auto it = sizes_.find(path);
  return it == sizes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ContentIndex::FilesIn(std::string_view folder) const {
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The slash keeps "Audio" from matching "Audio2/x.ogg".
  if (!prefix.empty()) prefix += '/';
  std::vector<std::string> names;
  // Paths sharing the prefix stand together in the sorted map, so the walk ends at the first
  // mismatch; an empty prefix matches them all.
  for (auto it = sizes_.lower_bound(prefix); it != sizes_.end(); ++it) {
    const std::string& path = it->first;
    if (path.compare(0, prefix.size(), prefix) != 0) break;
    const std::string rest = path.substr(prefix.size());
    if (rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

}  // namespace ts
