#pragma once
// One raw input event, as a source hands it to InputState. The frame's touches, buttons and keys
// are worked out from these in InputState::BeginFrame.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace ts {

enum class InputEventKind {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyUp,
  AppBackground,  // the app left the screen (a phone's app went away, a desktop window lost focus)
  AppForeground   // and came back
};

// The finger id of the touch that the primary mouse button and input scripts drive.
inline constexpr int kPointerFingerId = 0;

struct InputEvent {
  InputEventKind kind = InputEventKind::MouseMove;
  int id = 0;     // the finger of a touch event, the button of a mouse button event
  Vec2 position;  // screen pixels; unused by KeyUp
  Key key = Key::Back;

  static constexpr InputEvent Touch(InputEventKind kind, int fingerId, Vec2 position) {
    return {kind, fingerId, position, Key::Back};
  }
  static constexpr InputEvent Mouse(InputEventKind kind, int button, Vec2 position) {
    return {kind, button, position, Key::Back};
  }
  static constexpr InputEvent KeyReleased(Key key) { return {InputEventKind::KeyUp, 0, {}, key}; }
  static constexpr InputEvent App(bool background) {
    return {background ? InputEventKind::AppBackground : InputEventKind::AppForeground,
            0,
            {},
            Key::Back};
  }
};

}  // namespace ts
