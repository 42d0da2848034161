#pragma once
// Replaces a file's contents so that a crash at any moment leaves either the old contents or the
// new ones, never a truncated or empty file: the text goes to a new temporary file beside it
// ("<file>.tmp-<process>-<n>", created exclusively and never through a link), is flushed to the
// disk, and the temporary file is renamed over the old one. Temporary files that earlier runs
// left behind (also a plain "<file>.tmp") are removed first; folders are left alone.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

// The steps of a replacement, in order.
enum class WriteStep { CreateTemporary, Write, Sync, Close, Rename };

const char* WriteStepName(WriteStep step);

// Tests stand in for a program that dies at a step: when it returns true the replacement stops
// there at once, leaving on disk whatever that moment leaves (half the text at Write), and
// cleans nothing up.
using WriteInterruption = std::function<bool(WriteStep)>;

// The temporary files of replacements of `path` that are on disk now (left by an interrupted
// replacement), in no particular order.
std::vector<std::filesystem::path> TemporaryFilesOf(const std::filesystem::path& path);

// Empty on success; otherwise what failed. A failed replacement leaves the old file untouched.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                                const WriteInterruption& interruption = {});

// The same, for callers that want a flag: false with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error);

}  // namespace ts
