#pragma once
// Something that produces raw input events: the window's SDL events, an input script.
#include <vector>

#include "engine/input/InputEvent.h"

namespace ts {

class Engine;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that belong to the frame that is beginning (engine.FrameCount()).
  virtual void Collect(Engine& engine, std::vector<InputEvent>& out) = 0;
};

}  // namespace ts
