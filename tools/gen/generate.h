// Runs every sprite group and every clip through one writer. Shared by the
// tool's main() and the tests, so both produce exactly the same files.
#pragma once

#include <cstddef>
#include <functional>

#include "content_writer.h"

namespace gen {

// Called once per asset group: group name, how many assets, "sprites" or "clips".
using Progress = std::function<void(const char* group, std::size_t count, const char* kind)>;

void generate_content(ContentWriter& out, const Progress& progress = {});

}  // namespace gen
