#pragma once
// Application facts and services for the game: the persistent data directory, the build's
// company and product names, the stored settings, quitting, the target frame rate, memory use.
// Found as engine.Module<AppServices>().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/StoredSettings.h"

namespace ts {

class DataDirectoryLock;
class Engine;

class AppServices final : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Platform; }
  // dataDirectory must exist (see PrepareDataDirectory); the stored settings are read from it.
  AppServices(Engine& engine, AppIdentity identity, std::string dataDirectory);
  ~AppServices() override;

  // Absolute, without a trailing separator: join files with "/".
  const std::string& DataDirectory() const { return dataDirectory_; }
  const std::string& CompanyName() const { return identity_.company; }
  const std::string& ProductName() const { return identity_.product; }
  const AppIdentity& Identity() const { return identity_; }

  StoredSettings& Settings() { return settings_; }
  // Whether this run may write the data directory's files: false while another instance of the
  // game holds it (said once, at the start); then the run plays without saving.
  bool HoldsDataDirectory() const;

  // Asks the engine to quit at the end of the frame.
  void Quit();

  // Frames per second the window host aims at; -1 (or any value below 1) is the platform's own
  // pace (the display's refresh with vsync).
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // A run with the developer's tools on (the host's --debug): debug overlays may show. Off unless
  // the host turns it on.
  bool DebugRun() const { return debugRun_; }
  void SetDebugRun(bool on) { debugRun_ = on; }

  std::int64_t UsedHeapBytes() const;
  int SystemMemoryMB() const;

  static constexpr const char* kSettingsFileName = "settings.json";
  static constexpr const char* kLockFileName = "instance.lock";

 private:
  Engine& engine_;
  AppIdentity identity_;
  std::string dataDirectory_;
  std::unique_ptr<DataDirectoryLock> lock_;  // before the settings, which it lets write
  StoredSettings settings_;
  int targetFrameRate_ = -1;
  bool debugRun_ = false;
};

}  // namespace ts
