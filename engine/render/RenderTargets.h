#pragma once
// Where frames are drawn: a window (letterboxed logical screen, vsync) or an offscreen RGBA
// surface drawn by SDL's software renderer (headless runs, screenshots, tests).
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TurnedCopies.h"

namespace ts {

// Drawing cannot start (no display, no renderer); the message says why.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OffscreenTarget {
 public:
  explicit OffscreenTarget(Vec2 size);
  TextureCache& Cache() { return *cache_; }
  const FrameTarget& Target() const { return target_; }
  // The drawn pixels, once the renderer's queued work is done.
  SDL_Surface& Finish();

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<TextureCache> cache_;   // its textures go before the renderer
  std::unique_ptr<TurnedCopies> turned_;  // after the cache: kept copies go before its textures
  std::unique_ptr<ScaledCopies> scaled_;
  FrameTarget target_;
};

class WindowTarget {
 public:
  WindowTarget(Vec2 logicalSize, const std::string& title);
  ~WindowTarget();
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  TextureCache& Cache() { return *cache_; }
  const FrameTarget& Target() const { return target_; }
  SDL_Window* Window() const { return window_.get(); }
  void Present();

 private:
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<TextureCache> cache_;
  FrameTarget target_;  // a letterboxed window: its bars are cleared
};

}  // namespace ts
