#pragma once
// A subsystem plugged into the frame (physics, input, drawing, audio, tweens...). The core knows
// only these slots; each layer brings its own module.
#include <cstdint>

namespace ts {

class Engine;

// The one order in which modules run in every slot of the frame (the order they are added in
// does not matter). In BeginFrame: input is read first, so every later reader of the frame sees
// the same pointer; then the UI hands out the frame's presses (drawing); then outside services
// deliver their callbacks (adverts), after the presses. Modules of one order keep the order they
// were added in; a module that names none runs after all of these.
enum class ModuleOrder : int {
  Input,
  Platform,
  Assets,
  Render,
  Physics,
  Audio,
  Tweens,
  Services,
  Other,
};

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual ModuleOrder Order() const { return ModuleOrder::Other; }
  // Before the first-activity calls: read input, advance clocks.
  virtual void BeginFrame(Engine&) {}
  // One fixed physics step, after the components' per-step calls; deliver events after it.
  virtual void PhysicsStep(Engine&, float /*step*/) {}
  // After the delayed calls of the frame (tween updates run here).
  virtual void LateUpdate(Engine&) {}
  // Drawing, after the scene loads of the frame.
  virtual void Draw(Engine&) {}
  // At the very end of the frame, after dead objects were freed.
  virtual void EndFrame(Engine&) {}
  // The application is quitting (after the components' quit calls).
  virtual void Shutdown(Engine&) {}
};

}  // namespace ts
