/*
 * Turns the command line into a ParseResult, whose kind tells main to run, print help or report an
 * error. CLI11 splits the arguments and checks the fixed word lists; frame counts, sizes, times
 * and outputs arrive as text and are checked afterwards, so that each gets its own message. The
 * first failure ends the parse, and what was stored in the options before it stays in the result,
 * where main looks for the --log file. Frame 0 is reserved for 'last' throughout.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <regex>

namespace ts::app {
namespace {

// A frame number from 1 in decimal digits that fits 64 bits; anything else is refused.
bool ParseFrameNumber(const std::string& text, std::uint64_t& frame) {
  // The digit test refuses signs, spaces and empty text before any conversion.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
  // A number too big for 64 bits comes back as an error, not wrapped. 0 is refused because it
  // means 'last' in FrameOutput. The caller must not use the frame after a false.
  return error == std::errc{} && end == text.data() + text.size() && frame >= 1;
}

// Splits at the first colon, so the file name may hold more of them: "12:a:b.png" gives frame 12
// and file "a:b.png". An empty frame or file part is refused. On false, out may be partly filled.
bool ParseFrameOutput(const std::string& text, FrameOutput& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  const std::string f = text.substr(0, colon);
  out.file = text.substr(colon + 1);
  if (f == "last") {
    out.frame = 0;
    return true;
  }
  return ParseFrameNumber(f, out.frame);
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Tumblestack: drop the blocks, keep the stack standing.", "tumblestack"};
  std::string size, dt;
  std::vector<std::string> screenshots, dumps;
  std::string frames;
  cli.add_flag("--headless", o.headless, "no window and no audio device; fixed frame time");
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
  cli.add_option("--dt", dt, "frame time of a headless run in seconds (default 1/60)");
  cli.add_option("--size", size, "screen size in pixels, WxH (default 720x1280)");
  cli.add_option("--scene", o.scene, "start with this scene loaded alone");
  auto* stageOpt = cli.add_option("--stage", result.options.stage,
                                  "start in stage N as the stage select screen would");
  cli.add_option("--input", o.input, "play an input script");
  cli.add_option("--record", o.record, "record the pointer and keys into an input script");
  cli.add_option("--data-dir", o.dataDir,
                 "persistent data directory (save file, settings, analytics)");
  cli.add_option("--content", o.content,
                 "read the content from DIR instead of the build's content folder");
  // These words must stay in step with ParsePlatform, which reads the value again when the layers
  // are installed; the --ads list has the same tie to ParseAdNetworkMode.
  cli.add_option("--platform", o.platform, "the platform the game sees")
      ->check(CLI::IsMember({"android", "linux", "windows", "macos", "editor"}));
  cli.add_option("--ads", o.ads, "simulated advert network: fill, nofill, fail")
      ->check(CLI::IsMember({"fill", "nofill", "fail"}));
  cli.add_option("--log", o.log, "also write the log to FILE");
  cli.add_option("--trace", o.trace, "write engine events as JSON lines to FILE");
  cli.add_option("--screenshot", screenshots,
                 "F:FILE, write a PNG of frame F ('last' for the final frame)");
  cli.add_option("--dump", dumps, "F:FILE, write the live object tree of frame F as JSON");
  cli.add_flag("--debug", o.debug,
               "show the debug overlay (the scene \"Debug\" loaded on top of the game)");
  (void)stageOpt;
  try {
    // CallForHelp derives from ParseError, so its handler has to come first or --help would be
    // reported as an error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.kind = ParseResult::Kind::Help;
    result.message = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.kind = ParseResult::Kind::Error;
    result.message = e.what();
    return result;
  }
  // Returns a copy of the result, so "return fail(...)" both records the message and ends the
  // parse.
  auto fail = [&](const std::string& m) {
    result.kind = ParseResult::Kind::Error;
    result.message = m;
    return result;
  };
  // The count, not the text, tells whether the option was given, so an empty value is checked and
  // refused too.
  if (framesOpt->count() > 0) {
    std::uint64_t n = 0;
    if (!ParseFrameNumber(frames, n))
      return fail("--frames: expected a frame count from 1, got " + frames);
    o.frames = n;
  }
  if (!dt.empty()) {
    try {
      std::size_t used = 0;
      // stof stops at the first character it can't use, hence the length test: "0.02s" uses 4 of 5
      // characters and is refused. The negated comparison also catches NaN, and the limit of 10
      // catches infinity. Text without a number, or out of float range, throws and lands in the
      // handler below.
      o.dt = std::stof(dt, &used);
      if (used != dt.size() || !(o.dt > 0.0f) || o.dt > 10.0f)
        return fail("--dt: expected seconds above 0, got " + dt);
    } catch (const std::exception&) {
      return fail("--dt: expected seconds above 0, got " + dt);
    }
  }
  if (!size.empty()) {
    std::smatch m;
    // The whole text must match, and five digits at most keep stoi from overflowing. "720x1280"
    // gives 720 and 1280; "99999x720" matches but fails the range test below.
    if (!std::regex_match(size, m, std::regex("([0-9]{1,5})x([0-9]{1,5})")))
      return fail("--size: expected WxH in pixels, got " + size);
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
      return fail("--size: width and height must be 16 to 8192 pixels, got " + size);
  }
  if (o.stage && *o.stage < 1)
    return fail("--stage: stage numbers start at 1, got " + std::to_string(*o.stage));
  // Both choose what is loaded first, and RunHost would follow --stage and ignore the scene.
  if (o.stage && !o.scene.empty()) return fail("--stage and --scene cannot be used together");
  for (auto& s : screenshots) {
    FrameOutput f;
    if (!ParseFrameOutput(s, f))
      return fail("--screenshot: expected F:FILE with F a frame from 1 or 'last', got " + s);
    o.screenshots.push_back(f);
  }
  for (auto& s : dumps) {
    FrameOutput f;
    if (!ParseFrameOutput(s, f))
      return fail("--dump: expected F:FILE with F a frame from 1 or 'last', got " + s);
    o.dumps.push_back(f);
  }
  // An output for a frame the run never reaches would silently not be written.
  if (o.frames) {
    // With --frames 100, an output for frame 100 passes and one for 101 is refused. 'last' is
    // stored as 0 and so passes. Without --frames the end of the run isn't known, so nothing is
    // compared.
    for (const auto& [outputs, option] :
         {std::pair{&o.screenshots, "--screenshot"}, std::pair{&o.dumps, "--dump"}})
      for (const FrameOutput& f : *outputs)
        if (f.frame > *o.frames)
          return fail(std::string(option) + ": frame " + std::to_string(f.frame) +
                      " is after the last frame (--frames " + std::to_string(*o.frames) + ")");
  }
  return result;
}

}  // namespace ts::app
