#pragma once
// The game's single pointer: the first touch on a phone, the left mouse button in the editor and
// the Windows and macOS desktop players. Class-level only; never instantiated.
#include "engine/core/Math.h"
#include "game/core/TouchInfo.h"

namespace ts {
class Camera;
class Input;
}  // namespace ts

namespace ts::game {

class AppUtil {
 public:
  AppUtil() = delete;
  static TouchInfo GetTouch();
  static Vec3 GetTouchPosition();
  // The rest of the pointer's reading (movement, a world point), kept and tested with the two
  // above, which are all the shipped components need.
  static Vec3 GetDeltaPosition();
  static Vec3 GetTouchWorldPosition(const Camera& camera);
  // Mouse mode: the editor and the Windows and macOS players; every other platform is touch mode.
  static bool IsMouseMode();
  // The pointer's press was taken by a UI element: the pointer reads as none until it ends.
  static bool PointerTakenByUI();
  // Forget the pointer history (a new run in the same process, tests).
  static void Reset();

 private:
  static Input& In();
  // Process-wide pointer history, zero at first use.
  static inline Vec3 TouchPosition{};
  static inline Vec3 PreviousPosition{};
};

}  // namespace ts::game
