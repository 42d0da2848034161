// ts_gen_content: draws and synthesises all of the game's art and sound
// into a content folder. Output depends only on this code (fixed seeds, no
// clock), so two runs produce identical files.
//
//   ts_gen_content <content-dir> [--table <file.md>]
//
// --table also writes the markdown asset table used in docs/content.md.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content_writer.h"
#include "generate.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: ts_gen_content <content-dir> [--table <file.md>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, table_file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--table" && i + 1 < argc)
      table_file = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && out_dir.empty())
      out_dir = arg;
    else
      return usage();
  }
  if (out_dir.empty()) return usage();

  try {
    gen::ContentWriter out(out_dir);
    gen::generate_content(out, [](const char* group, std::size_t count, const char* kind) {
      std::printf("ts_gen_content: %-12s %3zu %s\n", group, count, kind);
      std::fflush(stdout);
    });
    if (!table_file.empty()) {
      std::ofstream os(table_file, std::ios::binary | std::ios::trunc);
      os << out.markdown_tables();
      if (!os) throw std::runtime_error("cannot write " + table_file);
    }
    std::printf("ts_gen_content: wrote %zu sprites and %zu clips to %s\n", out.sprites().size(),
                out.clips().size(), out_dir.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ts_gen_content: error: %s\n", e.what());
    return 1;
  }
  // Drop Cairo's font and surface caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  return 0;
}
