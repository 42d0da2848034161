#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternals.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIPointer.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "engine/render/detail/PngFile.h"
#include "engine/render/detail/ScreenLocator.h"

namespace ts {

RenderSystem::RenderSystem(Engine& engine, const RenderSettings& settings)
    : engine_(engine),
      screen_{static_cast<float>(settings.width), static_cast<float>(settings.height)} {
  if (settings.width <= 0 || settings.height <= 0)
    throw RenderError("screen size must be positive, got " + std::to_string(settings.width) + "x" +
                      std::to_string(settings.height));
  if (settings.window) {
    window_ = std::make_unique<WindowTarget>(screen_, settings.title);
    BudgetSpares(window_->Cache());
    coversAskedIn_ = kCoversFromFrame;
  }
}

void RenderSystem::BudgetSpares(TextureCache& cache) const {
  // Only a run that draws every frame has frames to spare a new texture's cost for.
  const std::size_t bytes = window_ ? kSpareScreens * static_cast<std::size_t>(screen_.x) *
                                          static_cast<std::size_t>(screen_.y) * 4
                                    : 0;
  cache.Spares().SetBudget(bytes, kSmallestSparePixels * 4);
}

RenderSystem::~RenderSystem() = default;

SDL_Window* RenderSystem::Window() const {
  return window_ ? window_->Window() : nullptr;
}

void RenderSystem::RequestScreenshot(std::string path) {
  screenshots_.push_back(std::move(path));
}

const SDL_Surface& RenderSystem::DrawOffscreen() {
  if (!offscreen_) {
    offscreen_ = std::make_unique<OffscreenTarget>(screen_);
    BudgetSpares(offscreen_->Cache());
  }
  DrawFrame(engine_, offscreen_->Cache(), screen_, offscreen_->Target());
  return offscreen_->Finish();
}

bool RenderSystem::Save(const SDL_Surface& picture, const std::string& path) {
  std::string error;
  if (!WritePng(picture, path, error)) {
    Log::Error("cannot write screenshot " + path + ": " + error);
    screenshotFailed_ = true;
    return false;
  }
  return true;
}

bool RenderSystem::SaveScreenshotNow(const std::string& path) {
  return Save(DrawOffscreen(), path);
}

void RenderSystem::BeginFrame(Engine& engine) {
  // An input given through SetInput wins over the engine's module; with neither, the buttons are
  // not updated.
  Input* input = input_ ? input_ : engine.Module<Input>();
  if (!input) return;
  presses_.Update(engine, *input);
  // A press the UI takes is the UI's: the game's plain pointer readers are told so.
  if (auto press = PressOfFrame(*input); press && TopmostUIElementAt(engine, *press))
    input->TakePress();
}

void RenderSystem::PrepareSprites(const AssetStore::Held& held) {
  if (!window_ && !offscreen_) return;
  if (const AssetStore* assets = engine_.Module<AssetStore>())
    for (auto& sprite : assets->HeldOf<Sprite>(held))
      if (sprite->MadeAhead()) toPrepare_.push_back({sprite, engine_.FrameCount(), false});
  // New scenes may bring fades; a run without a window makes nothing ahead.
  if (window_) coversAskedIn_ = std::max<std::uint64_t>(engine_.FrameCount(), 1);
}

bool RenderSystem::PrepareFadeCovers() {
  for (const FadeMaskDrawer* fade : engine_.FindComponents<FadeMaskDrawer>()) {
    if (!fade->mask || fade->IsDrawing()) continue;
    const Sprite& mask = *fade->mask.ptr;
    // The offscreen picture covers by hand at the mask's own size, from its brightness alone.
    const bool offscreenNeedsOne =
        offscreen_ && (static_cast<float>(mask.PixelWidth()) != screen_.x ||
                       static_cast<float>(mask.PixelHeight()) != screen_.y);
    if (window_ && !window_->Cache().PrepareFadeCover(fade->Id(), fade->mask.ptr)) return true;
    if (offscreenNeedsOne && !offscreen_->Cache().PrepareFadeCover(fade->Id(), fade->mask.ptr))
      return true;
  }
  return false;
}

void RenderSystem::PrepareSome() {
  if (toPrepare_.empty()) {
    if (coversAskedIn_ && coversAskedIn_ < engine_.FrameCount() && !PrepareFadeCovers())
      coversAskedIn_ = 0;
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // A band of a picture a step (its pixels, then its texture's rows): a full-screen picture's
  // two textures (window and offscreen) spread over several frames.
  while (!toPrepare_.empty() && toPrepare_.front().askedIn < engine_.FrameCount()) {
    ToPrepare& next = toPrepare_.front();
    auto sprite = next.sprite.lock();
    if (sprite && window_ && !next.windowDone) {
      // The window's texture keeps the pixels when the offscreen picture will want them too.
      next.windowDone =
          window_->Cache().PrepareSprite(sprite, offscreen_ != nullptr, kPreparePixelsAStep);
    } else if (!sprite || !offscreen_ ||
               offscreen_->Cache().PrepareSprite(sprite, false, kPreparePixelsAStep)) {
      toPrepare_.pop_front();
    }
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() >= kPrepareBudgetMs)
      break;
  }
}

void RenderSystem::Draw(Engine& engine) {
  PrepareSome();
  if (window_) {
    DrawFrame(engine, window_->Cache(), screen_, window_->Target());
    // The present waits for the display: that is not the frame's own work.
    const auto presentStart = std::chrono::steady_clock::now();
    window_->Present();
    engine.NoteFrameWait(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart)
            .count());
  }
  if (screenshots_.empty()) return;
  const SDL_Surface& picture = DrawOffscreen();
  for (const std::string& path : screenshots_) Save(picture, path);
  screenshots_.clear();
}

RenderSystem& InstallRender(Engine& engine, const RenderSettings& settings) {
  RenderSystem& render = engine.AddModule(std::make_unique<RenderSystem>(engine, settings));
  EngineInternals::SetScreenLocator(
      engine, [&engine](const GameObject& o) { return LocateOnScreen(engine, o); });
  if (AssetStore* assets = engine.Module<AssetStore>()) {
    // A headless run draws only its screenshot frames: its pictures are made when drawn.
    if (!assets->HasLoader<Sprite>())
      RegisterSpriteLoader(*assets, settings.window ? PixelsMade::Ahead : PixelsMade::WhenDrawn);
    if (!assets->HasLoader<Font>()) RegisterFontLoader(*assets);
  }
  return render;
}

}  // namespace ts
