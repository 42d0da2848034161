// Feeds arbitrary bytes to the content index reader: it either throws a ContentError or gives an
// index whose every path is clean and whose text reads back to the same index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ts::ContentIndex index;
  try {
    index = ts::ContentIndex::Parse(text, "content.index");
  } catch (const ts::ContentError&) {
    return 0;
  }
  for (const auto& [path, bytes] : index.Entries())
    if (!ts::ContentIndex::IsCleanPath(path)) std::abort();
  const std::string again = index.Format();
  if (again != text) std::abort();  // the format has one spelling of each index
  (void)index.FilesIn("");
  return 0;
}
