#pragma once
// Replaces a file's contents so that a crash at any moment leaves either the old contents or the
// new ones, never a truncated or empty file: the text goes to "<file>.tmp" beside it, is flushed
// to the disk, and the temporary file is renamed over the old one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

// The steps of a replacement, in order.
enum class WriteStep { CreateTemporary, Write, Sync, Close, Rename };

const char* WriteStepName(WriteStep step);

// Tests stand in for a program that dies at a step: when it returns true the replacement stops
// there at once, leaving on disk whatever that moment leaves (half the text at Write), and
// cleans nothing up.
using WriteInterruption = std::function<bool(WriteStep)>;

// The temporary file a replacement of `path` writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Empty on success; otherwise what failed. A failed replacement leaves the old file untouched.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                                const WriteInterruption& interruption = {});

// The same, for callers that want a flag: false with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace ts
