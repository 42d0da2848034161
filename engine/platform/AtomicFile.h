#pragma once
// Replaces a file's contents so that a crash leaves either the old or the new contents, never
// half of them: the text goes to a temporary file beside it, is flushed to the disk, and the
// temporary file is renamed over the old one.
#include <filesystem>
#include <string>
#include <string_view>

namespace ts {

// False with a reason in `error` when the file could not be replaced (the old one is then kept).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error);

}  // namespace ts
