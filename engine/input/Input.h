#pragma once
// The input of one frame: touches, the mouse, the back key and the platform the game sees.
// State is read from SDL events in a window, or from an input script; BeginFrame fixes it for the
// whole frame, so every reader in a frame sees the same values.
//
// Screen coordinates are pixels of the logical screen (--size) with the origin at the top-left,
// y growing downwards, as in a screenshot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

namespace ts {

// Touch phases; the values are the pointer phases the game uses without conversion.
enum class TouchPhase : std::int32_t {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4
};

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // movement since the previous frame, screen pixels
};

enum class Key { Back };

enum class Platform { Android, Linux, Windows, MacOS, Editor };

// "android", "linux", "windows", "macos", "editor"; false for any other name.
bool ParsePlatform(std::string_view name, Platform& out);
const char* PlatformName(Platform p);
// The platform this build runs on when nothing overrides it.
Platform NativePlatform();

class Input : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Input; }
  virtual ~Input() = default;

  // ---- Touches (index 0 is the first finger on the screen) ----
  virtual int TouchCount() const = 0;
  virtual Touch GetTouch(int index) const = 0;

  // ---- Mouse: button 0 is the primary (left) button ----
  virtual bool GetMouseButtonDown(int button) const = 0;  // pressed in this frame
  virtual bool GetMouseButton(int button) const = 0;      // held (also in the frame of the press)
  virtual bool GetMouseButtonUp(int button) const = 0;    // released in this frame
  virtual Vec2 MousePosition() const = 0;

  // ---- Keys ----
  virtual bool GetKeyUp(Key key) const = 0;  // released in this frame

  // ---- The application ----
  // True while the app is in the background: a phone's app has left the screen, or a desktop
  // window has lost the focus. Fixed for the frame like the rest of the input.
  virtual bool InBackground() const { return false; }

  // ---- Presses taken by the UI ----
  // Marks the press of this frame (the first touch in its Began phase, the primary mouse button
  // pressed in this frame) as taken: that touch, or that button until its release, is the UI's,
  // and a reader of the plain pointer should not treat it as its own.
  virtual void TakePress() {}
  virtual bool TouchTaken(int /*fingerId*/) const { return false; }
  virtual bool MouseButtonTaken() const { return false; }

  // ---- Platform facts ----
  Platform CurrentPlatform() const { return platform_; }
  void SetPlatform(Platform p) { platform_ = p; }
  bool IsEditor() const { return platform_ == Platform::Editor; }

 private:
  Platform platform_ = NativePlatform();
};

}  // namespace ts
