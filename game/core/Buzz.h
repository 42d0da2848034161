#pragma once
// A short vibration of the device as an answer of the play (a landing, a refused drop, an
// explosion), unless the settings panel's VIBRATION switch is off. Without the engine's
// vibration module nothing happens.
namespace ts {
class Engine;
}

namespace ts::game {

// The stored switch (game/core/StoredSwitch.h): 1 on, also when never stored; 0 off.
inline constexpr const char* VIBRATION_KEY = "VIBRATION_KEY";

// strength 0..1.
void Buzz(Engine& engine, int milliseconds, float strength);

}  // namespace ts::game
