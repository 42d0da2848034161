/*
 * Drops empty vibration requests, clamps the rest, then counts and traces them before the device
 * sees them.
 */
#include "engine/platform/Vibration.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/detail/DeviceVibrator.h"

namespace ts {

// A null device is swapped for the silent one, so device_ is never null and Vibrate and DeviceName
// need no check.
Vibration::Vibration(Engine& engine, std::unique_ptr<Vibrator> device)
    : engine_(engine), device_(device ? std::move(device) : std::make_unique<SilentVibrator>()) {}

Vibration::~Vibration() = default;

void Vibration::Vibrate(int milliseconds, float strength) {
  // Written so that NaN fails it too.
  if (milliseconds <= 0 || !(strength > 0.0f)) return;
  milliseconds = std::min(milliseconds, kMaxMilliseconds);
  strength = std::min(strength, 1.0f);
  ++requests_;
  engine_.GetTrace().Event("vibrate", {{"ms", milliseconds}, {"strength", strength}});
  device_->Vibrate(milliseconds, strength);
}

void Vibration::Shutdown(Engine&) {
  // Replaced rather than reset: the old device is destroyed here, yet device_ stays valid for
  // later calls.
  device_ = std::make_unique<SilentVibrator>();
}

Vibration& InstallVibration(Engine& engine, VibrationSettings settings) {
  // Checked before a device is made, so a repeated call ignores its settings.
  if (Vibration* v = engine.Module<Vibration>()) return *v;
  return InstallVibration(
      engine, settings.device ? MakeDeviceVibrator() : std::make_unique<SilentVibrator>());
}

Vibration& InstallVibration(Engine& engine, std::unique_ptr<Vibrator> device) {
  if (Vibration* v = engine.Module<Vibration>()) return *v;
  return engine.AddModule(std::make_unique<Vibration>(engine, std::move(device)));
}

}  // namespace ts
