/*
 * Hands the events of a loaded script to the input, each pointer event both as a touch and as its
 * mouse counterpart. Collect walks the list with next_, which only moves forward, and stops at the
 * first event of a later frame, so the list must be ordered by frame.
 */
#include "engine/input/detail/InputScript.h"

#include "engine/core/Engine.h"

namespace ts {

void InputScript::Collect(Engine& engine, std::vector<InputEvent>& out) {
  // With events at frames 5, 5 and 8, the call in frame 5 plays the first two and leaves next_ on
  // the third.
  const std::uint64_t frame = engine.FrameCount();
  // Events of frames already past (a script started late) play now rather than never.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    const Vec2 p = e.position;
    // Key and app events carry no position, so they must not overwrite the one a later cancel
    // uses.
    if (e.type != ScriptEventType::Key && e.type != ScriptEventType::App) pointerAt_ = p;
    switch (e.type) {
      case ScriptEventType::Down:
        out.push_back(InputEvent::Touch(InputEventKind::TouchDown, kPointerFingerId, p));
        out.push_back(InputEvent::Mouse(InputEventKind::MouseDown, 0, p));
        pointerDown_ = true;
        break;
      case ScriptEventType::Move:
        out.push_back(InputEvent::Touch(InputEventKind::TouchMove, kPointerFingerId, p));
        out.push_back(InputEvent::Mouse(InputEventKind::MouseMove, 0, p));
        break;
      case ScriptEventType::Up:
        out.push_back(InputEvent::Touch(InputEventKind::TouchUp, kPointerFingerId, p));
        out.push_back(InputEvent::Mouse(InputEventKind::MouseUp, 0, p));
        pointerDown_ = false;
        break;
      case ScriptEventType::Cancel:
        out.push_back(InputEvent::Touch(InputEventKind::TouchCancel, kPointerFingerId, p));
        out.push_back(InputEvent::Mouse(InputEventKind::MouseUp, 0, p));
        pointerDown_ = false;
        break;
      case ScriptEventType::Key:
        out.push_back(InputEvent::KeyReleased(e.key));
        break;
      case ScriptEventType::App:
        // The pointer is lifted before the app event goes out. Clearing pointerDown_ keeps a
        // second background event from cancelling again.
        if (e.background && pointerDown_) {
          out.push_back(
              InputEvent::Touch(InputEventKind::TouchCancel, kPointerFingerId, pointerAt_));
          out.push_back(InputEvent::Mouse(InputEventKind::MouseUp, 0, pointerAt_));
          pointerDown_ = false;
        }
        out.push_back(InputEvent::App(e.background));
        break;
    }
  }
}

}  // namespace ts
