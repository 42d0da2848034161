#pragma once
// Sets up the input of a run. The host calls this before adding any other module, so input is
// read first in every frame.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace ts {

class Engine;

struct InputSettings {
  bool window = false;                   // read the SDL events of the window
  std::string scriptPath;                // --input: play this script
  std::string recordPath;                // --record: record into this file
  Platform platform = NativePlatform();  // --platform
  Vec2 screenSize{720, 1280};            // --size: scales finger positions when SDL cannot tell
  // Window events that are not input (resizes, other keys, quit), for the host and the drawing.
  std::function<void(const SDL_Event&)> otherEvents;
};

// Adds the input module (found as engine.Module<Input>()). While a script plays in a window, the
// window's pointer and back key are ignored until the script's last event has played.
// Throws std::runtime_error naming the file when the script cannot be read or is bad, or the
// recording cannot be created; nothing is added then.
InputState& InstallInput(Engine& engine, const InputSettings& settings);

}  // namespace ts
