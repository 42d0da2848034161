#pragma once
// Reading a whole file that a player's device or a neighbour may have replaced with something
// else. The file is opened without blocking, so a FIFO (or a device) in its place never holds
// the program up before its first frame, and only a regular file is read; the data directory's
// own files are never read through a link either.
#include <filesystem>
#include <string>

namespace ts {

struct FileRead {
  enum class Outcome {
    Missing,     // no such file
    Text,        // read whole into `text`
    NotAFile,    // a folder, a FIFO, a device, or a link where links are refused: `error` says
    Unreadable,  // exists but cannot be opened or read (permissions, I/O): `error` says
  } outcome = Outcome::Missing;
  std::string text;
  std::string error;
};

enum class FileLinks { Follow, Refuse };

FileRead ReadRegularFile(const std::filesystem::path& path, FileLinks links = FileLinks::Follow);

}  // namespace ts
