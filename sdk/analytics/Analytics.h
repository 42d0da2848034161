#pragma once
// The analytics service: custom events, each a name and named values, appended as one JSON line
// each to analytics.jsonl in the directory given by the host (the persistent data directory):
//
//   {"frame": 812, "name": "StageClear", "params": {"stage": 3}, "time": 13.5}
//
// and traced as {"event": "analytics", "name", "params"}. Added by the host as an engine module;
// game components reach it with GetEngine().Module<Analytics>(). Sending never throws and never
// stops the game: a file that cannot be written is logged once per run and the event is still
// traced.
#include <string>

#include "engine/core/EngineModule.h"
#include "sdk/analytics/AnalyticsParams.h"
#include "sdk/analytics/JsonLinesFile.h"

namespace ts {

class Engine;

// The game may ignore it.
enum class AnalyticsResult { Ok, Error };

class Analytics : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Services; }
  static constexpr const char* kFileName = "analytics.jsonl";

  // An empty directory stores nothing (every event is traced and reported as Error).
  Analytics(Engine& engine, const std::string& dataDirectory);

  // Appends the event to the file (flushed before returning) and traces it. Error for an
  // empty name (nothing written or traced) or when the file cannot be written.
  AnalyticsResult CustomEvent(const std::string& name, const AnalyticsParams& params = {});

  // The file events go to; empty without a directory.
  const std::string& FilePath() const { return file_.Path(); }

 private:
  Engine& engine_;
  JsonLinesFile file_;
  bool writeFailureLogged_ = false;
};

}  // namespace ts
