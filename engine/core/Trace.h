#pragma once
// Engine events as JSON lines ({"frame": N, "event": NAME, ...}) for scripts and tests.
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ts {

class Trace {
 public:
  bool Open(const std::string& path);
  // Whether a line could not be written to the opened file (a full disk): the trace is lost.
  bool Lost() const { return out_.is_open() && !out_; }
  bool Enabled() const { return out_.is_open() || static_cast<bool>(listener_); }
  void SetFrameSource(std::function<std::uint64_t()> frame) { frame_ = std::move(frame); }
  // Also hands each event to a listener (tests).
  void SetListener(std::function<void(const nlohmann::json&)> listener) {
    listener_ = std::move(listener);
  }
  void Event(const std::string& name);  // no fields
  void Event(const std::string& name, nlohmann::json fields);

 private:
  std::ofstream out_;
  std::function<std::uint64_t()> frame_;
  std::function<void(const nlohmann::json&)> listener_;
};

}  // namespace ts
