#pragma once
// Plays an input script: each event is applied in the frame it names. Pointer events drive both
// the first touch (finger 0) and mouse button 0, so a script plays in touch mode and in mouse
// mode alike; a cancel releases the mouse button (a mouse has no cancel). The app leaving (an
// `app` background event) cancels a pointer that is down, as the window's leaving does: the
// system takes the pointer away; the script's own release of it then ends nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/detail/InputScriptFormat.h"

namespace ts {

class InputScript final : public InputSource {
 public:
  explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  // Throws std::runtime_error naming the file (and the bad event and field).
  static InputScript FromFile(const std::string& path) {
    return InputScript(LoadInputScript(path));
  }

  void Collect(Engine& engine, std::vector<InputEvent>& out) override;
  // Every event has been handed out.
  bool Finished() const { return next_ >= events_.size(); }
  const std::vector<ScriptEvent>& Events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  bool pointerDown_ = false;  // as the game sees it: a leave of the app lifts it
  Vec2 pointerAt_;            // where the pointer was last
};

}  // namespace ts
