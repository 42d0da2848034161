#pragma once
// Short vibrations of the device, for a game's answers to the player's actions. A device carries
// them out where there is one (a phone's vibrator through SDL's haptic API, a browser's
// navigator.vibrate); where there is none they do nothing. Every request is traced as "vibrate"
// (ms, strength) and counted whatever the device does, so headless runs and tests see them.
// Found as engine.Module<Vibration>(). Main thread only.
#include <memory>
#include <string_view>

#include "engine/core/EngineModule.h"

namespace ts {

class Engine;

// What carries a request out. Opened when first asked, so a run that never vibrates never
// touches the device; a device that cannot be opened stays silent.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual std::string_view Name() const = 0;
  // milliseconds 1..Vibration::kMaxMilliseconds, strength in (0, 1].
  virtual void Vibrate(int milliseconds, float strength) = 0;
};

// No device: headless runs, tests, desktops without one.
class SilentVibrator final : public Vibrator {
 public:
  std::string_view Name() const override { return "silent"; }
  void Vibrate(int, float) override {}
};

class Vibration final : public EngineModule {
 public:
  static constexpr int kMaxMilliseconds = 1000;
  ModuleOrder Order() const override { return ModuleOrder::Platform; }
  Vibration(Engine& engine, std::unique_ptr<Vibrator> device);
  ~Vibration() override;

  // milliseconds are kept within 1..kMaxMilliseconds and strength within 0..1; a request of no
  // time or no strength is none (neither traced nor counted).
  void Vibrate(int milliseconds, float strength);
  // Requests since the start, carried out or not.
  int RequestCount() const { return requests_; }
  std::string_view DeviceName() const { return device_->Name(); }

  // The device is let go (a later request is only traced).
  void Shutdown(Engine& engine) override;

 private:
  Engine& engine_;
  std::unique_ptr<Vibrator> device_;
  int requests_ = 0;
};

struct VibrationSettings {
  bool device = true;  // false: the silent vibrator (headless runs)
};

// Adds the vibration module: the platform's device when settings.device is set (the browser's
// in a browser build, SDL's first haptic device elsewhere), otherwise the silent one. A second
// call returns the first module.
Vibration& InstallVibration(Engine& engine, VibrationSettings settings = {});
// The same with a device of the caller's (tests).
Vibration& InstallVibration(Engine& engine, std::unique_ptr<Vibrator> device);

}  // namespace ts
