// ts_content_index DIR...: writes each content folder's index (DIR/content.index).
#include <cstdio>
#include <exception>

#include "engine/assets/detail/ContentIndexWriter.h"

// Hands the arguments to ts::WriteContentIndex in command-line order; the first exception is
// printed and ends the run with code 1, leaving later folders unprocessed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ts_content_index CONTENT_DIR...\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    try {
      ts::WriteContentIndex(argv[i]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ts_content_index: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}
