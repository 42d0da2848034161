#include "engine/render/RenderTargets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ts {
namespace {

constexpr float kShareOfDisplay = 0.9f;  // a new window leaves room for the desktop's panels

// The window's first size: the logical size, shrunk to fit the display.
void FirstWindowSize(Vec2 logical, int& width, int& height) {
  float scale = 1.0f;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0f, kShareOfDisplay * static_cast<float>(usable.w) / logical.x,
                      kShareOfDisplay * static_cast<float>(usable.h) / logical.y});
  width = std::max(1, static_cast<int>(std::lround(logical.x * scale)));
  height = std::max(1, static_cast<int>(std::lround(logical.y * scale)));
}

// Without a display SDL falls back to its offscreen or dummy video driver, whose windows nobody
// sees: only a run that asks for such a driver by name (SDL_VIDEODRIVER) gets one.
bool ShowsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && name == asked;
}

}  // namespace

OffscreenTarget::OffscreenTarget(Vec2 size) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_)
    throw RenderError(std::string("cannot make the offscreen picture: ") + SDL_GetError());
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_)
    throw RenderError(std::string("cannot start the software renderer: ") + SDL_GetError());
  cache_ = std::make_unique<TextureCache>(renderer_.get());
  if (TurnedCopies::Helps(renderer_.get())) {
    turned_ = std::make_unique<TurnedCopies>(renderer_.get());
    scaled_ = std::make_unique<ScaledCopies>(renderer_.get(), &cache_->Spares());
  }
  // The picture is exactly the screen: no bars to clear.
  target_ = FrameTarget{turned_.get(), true, false, scaled_.get(), surface_.get()};
}

SDL_Surface& OffscreenTarget::Finish() {
  SDL_RenderFlush(renderer_.get());
  return *surface_;
}

WindowTarget::WindowTarget(Vec2 logicalSize, const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw RenderError(std::string("cannot open a window (no display?): ") + SDL_GetError());
  if (!ShowsOnADisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("cannot open a window: no display");
  }
  int width = 0, height = 0;
  FirstWindowSize(logicalSize, width, height);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("cannot open a window: " + error);
  }
  // Vsync where the driver offers it, any renderer else (a bare X server still gives OpenGL, over
  // Mesa's software rasteriser).
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) {
    const std::string error = SDL_GetError();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("cannot draw in the window: " + error);
  }
  // The logical screen keeps its proportions in any window size, with bars on the sides or above.
  SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(logicalSize.x),
                           static_cast<int>(logicalSize.y));
  cache_ = std::make_unique<TextureCache>(renderer_.get());
}

WindowTarget::~WindowTarget() {
  cache_.reset();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowTarget::Present() {
  SDL_RenderPresent(renderer_.get());
}

}  // namespace ts
