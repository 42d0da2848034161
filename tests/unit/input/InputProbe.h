/*
 * Turns the state of an Input into plain values that tests can compare with ==. Observe takes one
 * snapshot of the first touch, mouse button 0, the back key and the background flag, and
 * RunAndObserve advances the world and collects one snapshot per frame. GoogleTest finds the
 * PrintTo overloads through argument-dependent lookup, so a failed comparison prints readable
 * fields.
 */
#pragma once
// What readers of the Input API see in one frame, frame by frame, for the input tests.
#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

struct FirstTouchView {
  std::optional<TouchPhase> phase;  // none: no touch on the screen
  Vec2 position;
  Vec2 delta;
  bool operator==(const FirstTouchView&) const = default;
};

struct MouseView {
  bool down = false;
  bool held = false;
  bool up = false;
  Vec2 position;
  bool operator==(const MouseView&) const = default;
};

struct FrameView {
  FirstTouchView touch;
  MouseView mouse;
  bool backReleased = false;
  bool background = false;
  bool operator==(const FrameView&) const = default;
};

inline const char* PhaseName(std::optional<TouchPhase> p) {
  if (!p) return "None";
  switch (*p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached just for a value outside the enumerators above; the switch has no default.
  return "?";
}

inline void PrintTo(const FirstTouchView& v, std::ostream* os) {
  *os << fmt::format("{} at ({}, {}) moved ({}, {})", PhaseName(v.phase), v.position.x,
                     v.position.y, v.delta.x, v.delta.y);
}
inline void PrintTo(const MouseView& v, std::ostream* os) {
  *os << fmt::format("down {} held {} up {} at ({}, {})", v.down, v.held, v.up, v.position.x,
                     v.position.y);
}
inline void PrintTo(const FrameView& v, std::ostream* os) {
  *os << "touch ";
  PrintTo(v.touch, os);
  *os << "; mouse ";
  PrintTo(v.mouse, os);
  *os << "; back " << v.backReleased << "; background " << v.background;
}

inline FrameView Observe(const Input& input) {
  FrameView v;
  // Without a touch the view keeps its default, an empty phase, which tests match with
  // std::nullopt.
  if (input.TouchCount() > 0) {
    const Touch t = input.GetTouch(0);
    v.touch = {t.phase, t.position, t.deltaPosition};
  }
  v.mouse = {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0),
             input.MousePosition()};
  v.backReleased = input.GetKeyUp(Key::Back);
  v.background = input.InBackground();
  return v;
}

// Runs `frames` frames and returns what the input showed in each (element 0 is the first frame
// run).
inline std::vector<FrameView> RunAndObserve(TestWorld& world, int frames) {
  std::vector<FrameView> out;
  // An Input must be installed in the world beforehand: the lookup gives null otherwise, and the
  // pointer is dereferenced after each frame.
  const Input* input = world.E().Module<Input>();
  for (int i = 0; i < frames; ++i) {
    // Frames are run singly because the input shows just the current one; a larger step would lose
    // the frames in between.
    world.Frames(1);
    out.push_back(Observe(*input));
  }
  return out;
}

}  // namespace ts::testing
