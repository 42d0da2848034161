#pragma once
// The platform's own vibrator: the browser's navigator.vibrate in a browser build, SDL's first
// haptic device elsewhere (on Android SDL offers the phone's vibrator as one).
#include <memory>

#include "engine/platform/Vibration.h"

namespace ts {

std::unique_ptr<Vibrator> MakeDeviceVibrator();

}  // namespace ts
