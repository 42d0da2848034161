#pragma once
// The command line of the tumblestack executable (a contract: outside scripts rely on it).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ts::app {

// A frame-keyed output: "F:FILE", F a frame number from 1 or "last".
struct FrameOutput {
  std::uint64_t frame = 0;  // 0 means the last frame
  std::string file;
};

struct Options {
  bool headless = false;
  std::optional<std::uint64_t> frames;
  float dt = 1.0f / 60.0f;
  int width = 720;
  int height = 1280;
  std::string scene;
  std::optional<int> stage;
  std::string input;
  std::string record;
  std::string dataDir;
  std::string content;
  std::string platform;
  std::string ads = "fill";
  std::string log;
  std::string trace;
  std::vector<FrameOutput> screenshots;
  std::vector<FrameOutput> dumps;
  bool debug = false;
};

struct ParseResult {
  enum class Kind { Run, Help, Error } kind = Kind::Run;
  Options options;
  std::string message;  // help text or the one-line error
};

ParseResult ParseOptions(int argc, char** argv);

}  // namespace ts::app
