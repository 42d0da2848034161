/*
 * Sends each message to standard error, unless that is silenced, and then to the registered sinks.
 * All callers share one state, which AddSink and RemoveSink edit. LogCapture is a sink with a
 * lifetime: it registers itself when built and leaves when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace ts {
namespace {

// The log is the one process-wide channel of the platform; it holds only its sinks.
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool stderrEnabled = true;
};

LogState& State() {
  // Built on the first call, so logging already works while other files' globals are being set up.
  static LogState state;
  return state;
}

}  // namespace

std::string Log::Line(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Info      ? "info: "
                       : level == LogLevel::Warning ? "warning: "
                                                    : "error: ";
  std::string line(prefix);
  line.append(text);
  return line;
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (s.stderrEnabled) {
    const std::string line = Line(level, text);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  // Sinks get the text without prefix, in the order they were added, as the map sorts by growing
  // ids.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  const int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
  State().stderrEnabled = enabled;
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back(Log::Line(level, text));
      })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view line) const {
  return Count(line) > 0;
}

// Compares whole lines with their prefix: "info: ready" matches, "ready" alone does not.
int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace ts
