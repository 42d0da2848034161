/*
 * Holds the run's identity, data directory and settings, passing quit requests to the engine and
 * memory questions to free functions.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/ProcessFacts.h"

namespace ts {

// settings_ is built from the dataDirectory_ member, so dataDirectory_ must stay declared before
// it.
AppServices::AppServices(Engine& engine, AppIdentity identity, std::string dataDirectory)
    : engine_(engine),
      identity_(std::move(identity)),
      dataDirectory_(std::move(dataDirectory)),
      settings_(std::filesystem::path(dataDirectory_) / kSettingsFileName) {}

void AppServices::Quit() {
  engine_.RequestQuit();
}

std::int64_t AppServices::UsedHeapBytes() const {
  // Without the qualifier the method would call itself.
  return ts::UsedHeapBytes();
}

int AppServices::SystemMemoryMB() const {
  return ts::SystemMemoryMB();
}

}  // namespace ts
