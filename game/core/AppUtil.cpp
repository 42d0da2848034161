#include "game/core/AppUtil.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/StoredSwitch.h"

namespace ts::game {

Input& AppUtil::In() {
  Input* in = Engine::Current().Module<Input>();
  if (!in) throw std::logic_error("the pointer needs the input layer");
  return *in;
}

bool AppUtil::IsMouseMode() {
  const Platform p = In().CurrentPlatform();
  return p == Platform::Editor || p == Platform::Windows || p == Platform::MacOS;
}

bool AppUtil::AimAboveFingerSetting() {
  return StoredSwitchOn(AIM_ABOVE_FINGER_KEY);
}

// Only a phone's pointer is a finger: the desktop players' touch mode is played with a mouse,
// whose cursor hides nothing. The browser build is a phone's page (it reports Linux, but its
// touches are fingers), so it lifts the aim too.
#ifdef __EMSCRIPTEN__
constexpr bool kFingerPage = true;
#else
constexpr bool kFingerPage = false;
#endif

bool AppUtil::AimsAboveFinger() {
  const bool finger = kFingerPage || In().CurrentPlatform() == Platform::Android;
  return finger && AimAboveFingerSetting();
}

void AppUtil::Reset() {
  TouchPosition = {};
  PreviousPosition = {};
}

// A press that a UI element took (a button) belongs to the UI for its whole life, so the plain
// pointer reads as no pointer while it lasts.
bool AppUtil::PointerTakenByUI() {
  Input& in = In();
  if (IsMouseMode()) return in.MouseButtonTaken();
  return in.TouchCount() > 0 && in.TouchTaken(in.GetTouch(0).fingerId);
}

TouchInfo AppUtil::GetTouch() {
  Input& in = In();
  if (PointerTakenByUI()) return TouchInfo::None;
  if (IsMouseMode()) {
    // A press also counts as held, so the press test comes first.
    if (in.GetMouseButtonDown(0)) return TouchInfo::Began;
    if (in.GetMouseButton(0)) return TouchInfo::Moved;
    if (in.GetMouseButtonUp(0)) return TouchInfo::Ended;
    return TouchInfo::None;
  }
  if (in.TouchCount() == 0) return TouchInfo::None;
  // The cast relies on TouchInfo 0 to 4 matching the platform's phase order, so phase 3 becomes
  // Ended.
  return static_cast<TouchInfo>(in.GetTouch(0).phase);
}

Vec3 AppUtil::GetTouchPosition() {
  Input& in = In();
  if (IsMouseMode()) {
    // GetTouch already covers a press taken by the UI; the touch branch has to test for that
    // itself.
    if (GetTouch() == TouchInfo::None) return {};
    const Vec2 m = in.MousePosition();
    PreviousPosition = {m.x, m.y, 0};
    return PreviousPosition;
  }
  if (in.TouchCount() == 0 || PointerTakenByUI()) return {};
  const Vec2 p = in.GetTouch(0).position;
  TouchPosition.x = p.x;
  TouchPosition.y = p.y;
  return TouchPosition;
}

Vec3 AppUtil::GetDeltaPosition() {
  Input& in = In();
  if (IsMouseMode()) {
    if (GetTouch() == TouchInfo::None) return {};
    const Vec2 m = in.MousePosition();
    const Vec3 now{m.x, m.y, 0};
    // Measured from the last stored point: (100, 50) to (110, 45) gives (10, -5, 0). A position or
    // delta call earlier in the frame has already stored the current point, so the result is then
    // zero.
    const Vec3 delta = now - PreviousPosition;
    PreviousPosition = now;
    return delta;
  }
  if (in.TouchCount() == 0 || PointerTakenByUI()) return {};
  const Vec2 d = in.GetTouch(0).deltaPosition;
  PreviousPosition = {d.x, d.y, 0};
  return PreviousPosition;
}

Vec3 AppUtil::GetTouchWorldPosition(const Camera& camera) {
  return camera.ScreenToWorldPoint(GetTouchPosition());
}

}  // namespace ts::game
