#pragma once
// A subsystem plugged into the frame (physics, input, drawing, audio, tweens...). The core knows
// only these slots; each layer brings its own module.
#include <cstdint>

namespace ts {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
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
