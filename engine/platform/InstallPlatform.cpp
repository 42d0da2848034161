/*
 * Prepares the data directory before building the services, whose constructor locks it and reads
 * settings from it.
 */
#include "engine/platform/InstallPlatform.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/detail/DataDirectory.h"

namespace ts {

AppServices& InstallPlatform(Engine& engine, const PlatformSettings& settings) {
  // Checked before the directory is touched, so a second install fails without side effects there.
  if (engine.Module<AppServices>())
    throw std::logic_error("the platform services are installed twice");
  const AppIdentity& identity = BuildIdentity();
  std::string dataDirectory = PrepareDataDirectory(identity, settings.dataDirOverride);
  return engine.AddModule(
      std::make_unique<AppServices>(engine, identity, std::move(dataDirectory)));
}

}  // namespace ts
