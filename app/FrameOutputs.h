#pragma once
// The dumps and screenshots asked for on the command line, by frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace ts::app {

class FrameOutputs {
 public:
  FrameOutputs(std::vector<FrameOutput> dumps, std::vector<FrameOutput> screenshots)
      : dumps_(std::move(dumps)), screenshots_(std::move(screenshots)) {}
  // Screenshots wanted at the end of `frame` (drawing must happen in that frame).
  std::vector<std::string> ScreenshotsFor(std::uint64_t frame, bool last) const {
    return Select(screenshots_, frame, last);
  }
  std::vector<std::string> DumpsFor(std::uint64_t frame, bool last) const {
    return Select(dumps_, frame, last);
  }
  bool WantsLastScreenshot() const {
    for (auto& s : screenshots_)
      if (s.frame == 0) return true;
    return false;
  }

 private:
  static std::vector<std::string> Select(const std::vector<FrameOutput>& all, std::uint64_t frame,
                                         bool last) {
    std::vector<std::string> out;
    for (auto& o : all)
      if (o.frame == frame || (last && o.frame == 0)) out.push_back(o.file);
    return out;
  }
  std::vector<FrameOutput> dumps_;
  std::vector<FrameOutput> screenshots_;
};

}  // namespace ts::app
