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
  // The stored switch of the aim above the finger, beside the volumes: 1 on (also when never
  // stored), 0 off.
  static constexpr const char* AIM_ABOVE_FINGER_KEY = "AIM_ABOVE_FINGER_KEY";
  static bool AimAboveFingerSetting();
  // The pointer is a fingertip (Android) and the player left the aim above it on: what the finger
  // aims at sits above the touch, where the finger does not cover it.
  static bool AimsAboveFinger();
  // The pointer's press was taken by a UI element: the pointer reads as none until it ends.
  static bool PointerTakenByUI();
  // Forget the pointer history (a new run in the same process: ResetGameProcessState).
  static void Reset();

 private:
  static Input& In();
  // Process-wide pointer history, zero at first use.
  static inline Vec3 TouchPosition{};
  static inline Vec3 PreviousPosition{};
};

}  // namespace ts::game
