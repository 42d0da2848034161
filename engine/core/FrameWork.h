#pragma once
// A frame's own work in milliseconds of wall time, by part: what the frame did before it showed
// its picture, waits for the display left out. The trace writes it every frame (`frame_work`).
namespace ts {

struct FrameWork {
  double updateMs = 0.0;   // frame start, first-activity and per-frame calls, tasks, frame end
  double physicsMs = 0.0;  // the physics steps, with the components' per-step calls
  double drawMs = 0.0;     // the drawing slot, the present's wait left out
  double loadMs = 0.0;     // the scene loads at the end of the frame
  double Ms() const { return updateMs + physicsMs + drawMs + loadMs; }
};

}  // namespace ts
