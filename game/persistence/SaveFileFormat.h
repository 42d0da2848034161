#pragma once
// The save file's text: the byte-order mark EF BB BF, one line of compact JSON
// {"keys":[...],"values":[...]} (the i-th value belongs to the i-th key), then a line feed.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts::game {

using SaveEntries = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Text that is not a save file: not JSON, or not the object of two string arrays.
class SaveFileShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file, entries in the order given.
std::string EncodeSaveFile(const SaveEntries& entries);

// The pairs 0 .. n-1, n the shorter of the two arrays; the byte-order mark is optional. A key
// that occurs again replaces the earlier value in the earlier place. Throws SaveFileShapeError.
SaveEntries DecodeSaveFile(std::string_view text);

}  // namespace ts::game
