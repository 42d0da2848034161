#include "engine/input/InstallInput.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/detail/InputRecorder.h"
#include "engine/input/detail/InputScript.h"
#include "engine/input/detail/SdlEventSource.h"

namespace ts {

InputState& InstallInput(Engine& engine, const InputSettings& settings) {
  if (engine.Module<Input>()) throw std::logic_error("input is installed twice");

  // Everything that can fail comes first, so a failure leaves the engine as it was.
  std::unique_ptr<InputScript> script;
  if (!settings.scriptPath.empty())
    script = std::make_unique<InputScript>(InputScript::FromFile(settings.scriptPath));
  std::unique_ptr<InputRecorder> recorder;
  if (!settings.recordPath.empty()) recorder = std::make_unique<InputRecorder>(settings.recordPath);

  auto state = std::make_unique<InputState>();
  state->SetPlatform(settings.platform);
  state->SetScreenSize(settings.screenSize);
  if (settings.window) {
    auto window = std::make_unique<SdlEventSource>(settings.screenSize);
    window->SetOtherEventHandler(settings.otherEvents);
    if (script) window->SetLiveInputGate([played = script.get()] { return played->Finished(); });
    state->AddSource(std::move(window));
  }
  // The script collects after the window, so its gate sees the state before this frame's events.
  if (script) state->AddSource(std::move(script));
  if (recorder) state->SetRecorder(std::move(recorder));

  InputState& ref = *state;
  engine.AddModule<Input>(std::move(state));
  return ref;
}

}  // namespace ts
