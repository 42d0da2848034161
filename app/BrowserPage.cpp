#include "app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace ts::app {
namespace {

// A hidden tab gets no animation frames, so the game would never see that it went away: its
// music would play on and a held finger would stay down. So the page sends the phone's
// lifecycle events and keeps a slow timer of frames going while hidden, in which the game takes
// its background path (pause, audio off) and then idles.
constexpr int kHiddenFrameMs = 250;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SDL_Event e{};
  e.type = event->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  if (event->hidden) {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kHiddenFrameMs);
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }
  return EM_FALSE;  // SDL's own listener sees the change too
}

}  // namespace

void ReportFrameToPage(double milliseconds) {
  EM_ASM(
      {
        if (Module['tsFrameDone']) Module['tsFrameDone']($0);
      },
      milliseconds);
}

void FollowPageVisibility() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

}  // namespace ts::app

#else

namespace ts::app {
void FollowPageVisibility() {}
void ReportFrameToPage(double) {}
}  // namespace ts::app

#endif
