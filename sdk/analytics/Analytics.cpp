/*
 * Builds one JSON value set per event and hands it first to the engine's trace, then to the file,
 * so a failed write cannot lose the trace. The returned result reflects the file alone.
 */
#include "sdk/analytics/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ts {
namespace {

// No directory, no file: events are then only traced.
std::string FileIn(const std::string& directory) {
  if (directory.empty()) return {};
  // back() is undefined on an empty string, so the check above must come first. Both "data" and
  // "data/" give "data/analytics.jsonl".
  const char last = directory.back();
  return directory + (last == '/' || last == '\\' ? "" : "/") + Analytics::kFileName;
}

}  // namespace

Analytics::Analytics(Engine& engine, const std::string& dataDirectory)
    : engine_(engine), file_(FileIn(dataDirectory)) {}

AnalyticsResult Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  if (name.empty()) {
    Log::Warning("analytics: an event without a name was not sent");
    return AnalyticsResult::Error;
  }
  const nlohmann::json values = ToJson(params);
  engine_.GetTrace().Event("analytics", {{"name", name}, {"params", values}});

  const nlohmann::json line = {{"name", name},
                               {"params", values},
                               {"frame", engine_.FrameCount()},
                               {"time", engine_.Time()}};
  // Stays as the reason when the path is empty, because && then skips Append; a failing Append
  // overwrites it.
  std::string whyNot = "no data directory";
  if (!file_.Path().empty() && file_.Append(line.dump(), whyNot)) return AnalyticsResult::Ok;
  // Silences only the log: later events still try the file, so writing resumes once it can be
  // opened again.
  if (!writeFailureLogged_) {
    writeFailureLogged_ = true;
    Log::Warning("analytics: cannot write " +
                 (file_.Path().empty() ? std::string(kFileName) : file_.Path()) + ": " + whyNot);
  }
  return AnalyticsResult::Error;
}

}  // namespace ts
