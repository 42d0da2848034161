#pragma once
// Writes a content folder's index: every regular file under it, with its size. Run by the build
// over its content folder and by tests over the folders they make; the game itself never lists
// a folder.
#include <filesystem>

#include "engine/assets/ContentIndex.h"

namespace ts {

// The index of every file under `root` (the index file itself left out). Throws
// std::runtime_error naming the path that cannot be listed or indexed.
ContentIndex IndexOfFolder(const std::filesystem::path& root);
// Writes IndexOfFolder(root) to root/content.index, replacing it whole.
void WriteContentIndex(const std::filesystem::path& root);

}  // namespace ts
