#pragma once
// The platform log: one line per message, "info: ", "warning: " or "error: " and the text.
// Lines go to standard error and to any extra sinks (a --log file, a test's capture).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view text)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Formats "info: TEXT" etc.
  static std::string Line(LogLevel level, std::string_view text);

  // Extra sinks, e.g. the --log file. Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Standard error can be silenced (tests capture lines instead).
  static void SetStderrEnabled(bool enabled);
};

// Collects log lines for the lifetime of the object; used by tests and the hosts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace ts
