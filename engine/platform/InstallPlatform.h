#pragma once
// Sets up the application services of a run: prepares the data directory and reads the stored
// settings from it.
#include <string>

#include "engine/platform/AppServices.h"

namespace ts {

class Engine;

struct PlatformSettings {
  std::string dataDirOverride;  // --data-dir; empty: SDL's per-user preference folder
};

// Adds AppServices (found as engine.Module<AppServices>()). Throws std::runtime_error naming the
// folder when the data directory cannot be found or created; nothing is added then.
AppServices& InstallPlatform(Engine& engine, const PlatformSettings& settings);

}  // namespace ts
