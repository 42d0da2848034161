#pragma once
// The drawing module. In a window it draws every frame (vsync) and shows the logical screen
// letterboxed in a resizable window, keeping its proportions. Headless it draws nothing unless a
// screenshot is asked for: then the frame is drawn by SDL's software renderer into an offscreen
// picture of the logical size. Screenshots always come from that offscreen picture, so a window run
// and a headless run write the same pixels.
//
// Frame slots: BeginFrame hands this frame's pointer to the UI's buttons (UIPointer.h), so the
// input module must be added before this one; Draw draws the frame and writes the screenshots asked
// for.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/UIPointer.h"

namespace ts {

class Engine;
class Input;
class Sprite;

struct RenderSettings {
  bool window = false;
  int width = 720;  // the logical screen (--size)
  int height = 1280;
  std::string title;
};

class RenderSystem : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Render; }
  // Throws RenderError when the window cannot be opened (no display) or drawing cannot start.
  RenderSystem(Engine& engine, const RenderSettings& settings);
  ~RenderSystem() override;

  Vec2 ScreenSize() const { return screen_; }
  bool HasWindow() const { return window_ != nullptr; }
  SDL_Window* Window() const;

  // Where presses come from; by default the engine's module registered as Input.
  void SetInput(Input* input) { input_ = input; }

  // Writes a PNG of this frame at the end of its drawing (asked before or during the frame).
  void RequestScreenshot(std::string path);
  // Draws the current state offscreen and writes it now (after a frame: the picture it drew).
  bool SaveScreenshotNow(const std::string& path);
  // Whether a screenshot of this run could not be written (each failure is logged once).
  bool ScreenshotFailed() const { return screenshotFailed_; }
  // Draws the current state into the offscreen picture (ARGB8888, logical size) and returns it.
  const SDL_Surface& DrawOffscreen();

  // Makes the textures of the sprites among `held` ahead of their first draw, in the drawing slot
  // of the frames after this one (within kPrepareBudgetMs a frame, at least one step of
  // kPreparePixelsAStep pixels: a large picture's pixels and rows come in bands), for the targets
  // this run draws into; so the frame that first shows them (a result window, an advert) makes
  // none. A run that draws nothing makes nothing, and a picture not made ahead (Sprite::MadeAhead)
  // is left for its first draw. Once no picture waits, the covers of the fades not drawing are
  // made the same way, a step a frame (TextureCache::PrepareFadeCover), so that no fade's first
  // frame makes one: from kCoversFromFrame on (the run's first frames make the first screen's
  // pictures), and again after each PrepareSprites.
  static constexpr std::uint64_t kCoversFromFrame = 30;
  static constexpr double kPrepareBudgetMs = 0.5;
  static constexpr std::size_t kPreparePixelsAStep = std::size_t{1} << 16;
  void PrepareSprites(const AssetStore::Held& held);
  // The textures of sprites gone that a run in a window keeps for new sprites of their size, in
  // screens of pixels (see SpareTextures): at a stage change, as much as a screen each, the old
  // stage's background and its tinted copy, and the advert card, for the next stage's.
  static constexpr std::size_t kSpareScreens = 4;
  // Only textures of a picture too large to be made in one step are kept as spares.
  static constexpr std::size_t kSmallestSparePixels = kPreparePixelsAStep;
  std::size_t PreparingCount() const { return toPrepare_.size(); }  // how far the queue has drained

  void BeginFrame(Engine& engine) override;
  void Draw(Engine& engine) override;

 private:
  bool Save(const SDL_Surface& picture, const std::string& path);
  void PrepareSome();
  // A step of making the covers of idle fades; false once none is left to make.
  bool PrepareFadeCovers();
  // Gives a target's cache its budget of spare textures (none without a window).
  void BudgetSpares(TextureCache& cache) const;

  Engine& engine_;
  Vec2 screen_;
  Input* input_ = nullptr;
  std::unique_ptr<WindowTarget> window_;
  std::unique_ptr<OffscreenTarget> offscreen_;  // made on first use
  std::vector<std::string> screenshots_;
  bool screenshotFailed_ = false;
  ButtonPresses presses_;
  struct ToPrepare {
    std::weak_ptr<const Sprite> sprite;
    std::uint64_t askedIn = 0;  // the frame of the request
    bool windowDone = false;
  };
  std::deque<ToPrepare> toPrepare_;
  // The frame that asked for the idle fades' covers to be made, from the next one on; 0 once a
  // look finds every one made.
  std::uint64_t coversAskedIn_ = 0;
};

// Adds the drawing module to the engine, installs the screen locator of dumps and, when the
// engine has an AssetStore without them, the sprite and font loaders. Throws RenderError.
RenderSystem& InstallRender(Engine& engine, const RenderSettings& settings);

}  // namespace ts
