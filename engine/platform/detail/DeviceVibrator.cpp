#include "engine/platform/detail/DeviceVibrator.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser without the Vibration API (Safari, for one) has no navigator.vibrate; one that has it
// may still refuse (no touch yet) or have no vibrator, which is harmless.
EM_JS(void, ts_browser_vibrate, (int milliseconds), {
  if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function') {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
    }
  }
});
#endif

namespace ts {
namespace {

#ifdef __EMSCRIPTEN__

// The Vibration API has no strength: the length alone carries it.
class BrowserVibrator final : public Vibrator {
 public:
  std::string_view Name() const override { return "browser"; }
  void Vibrate(int milliseconds, float) override { ts_browser_vibrate(milliseconds); }
};

#else

// SDL's first haptic device, opened at the first request. No haptic subsystem, no device or one
// that cannot rumble: every request is dropped silently from then on.
class SdlHapticVibrator final : public Vibrator {
 public:
  ~SdlHapticVibrator() override {
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  std::string_view Name() const override { return "sdl-haptic"; }
  void Vibrate(int milliseconds, float strength) override {
    if (!tried_) Open();
    if (haptic_) SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
  }

 private:
  void Open() {
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    if (SDL_NumHaptics() < 1) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ &&
        (SDL_HapticRumbleSupported(haptic_) != SDL_TRUE || SDL_HapticRumbleInit(haptic_) != 0)) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }

  SDL_Haptic* haptic_ = nullptr;
  bool tried_ = false;
  bool subsystem_ = false;
};

#endif

}  // namespace

std::unique_ptr<Vibrator> MakeDeviceVibrator() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserVibrator>();
#else
  return std::make_unique<SdlHapticVibrator>();
#endif
}

}  // namespace ts
