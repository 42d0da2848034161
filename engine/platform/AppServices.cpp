/*
 * Holds the data directory's lock for as long as the services live and lets its outcome decide
 * whether settings may be written.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ProcessFacts.h"
#include "engine/platform/detail/DataDirectoryLock.h"

namespace ts {

namespace {

// Returns the lock object even when it isn't held, so lock_ can be asked without a null check.
std::unique_ptr<DataDirectoryLock> LockOf(const std::string& dataDirectory) {
  auto lock = std::make_unique<DataDirectoryLock>(dataDirectory + "/" + AppServices::kLockFileName);
  if (!lock->Held())
    Log::Warning("data directory " + dataDirectory + ": " + lock->Reason() +
                 "; playing without saving");
  return lock;
}

}  // namespace

AppServices::AppServices(Engine& engine, AppIdentity identity, std::string dataDirectory)
    : engine_(engine),
      identity_(std::move(identity)),
      dataDirectory_(std::move(dataDirectory)),
      lock_(LockOf(dataDirectory_)),
      settings_(std::filesystem::path(dataDirectory_) / kSettingsFileName, lock_->Held()) {}

// Defined here, where DataDirectoryLock is complete, as the unique_ptr must be able to delete it.
AppServices::~AppServices() = default;

bool AppServices::HoldsDataDirectory() const {
  return lock_->Held();
}

void AppServices::Quit() {
  engine_.RequestQuit();
}

std::int64_t AppServices::UsedHeapBytes() const {
  // The qualifier reaches the free function; unqualified, the member would call itself.
  return ts::UsedHeapBytes();
}

int AppServices::SystemMemoryMB() const {
  return ts::SystemMemoryMB();
}

}  // namespace ts
