#include "app/Layers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InstallInput.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/InstallPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "game/persistence/SaveStore.h"
#include "sdk/ads/OverlayAdPresenter.h"
#include "sdk/ads/SdkComponents.h"
#include "sdk/ads/SimAds.h"
#include "sdk/analytics/Analytics.h"

namespace ts::app {
namespace {

Platform PlatformOf(const Options& o) {
  Platform p = NativePlatform();
  if (!o.platform.empty() && !ParsePlatform(o.platform, p))
    throw LayerOptionError("--platform: unknown platform " + o.platform);
  return p;
}

#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPaces = true;
#else
constexpr bool kBrowserPaces = false;
#endif

class RunLayers : public Layers {
 public:
  static constexpr int kDefaultFrameRate = 60;

  RunLayers(Engine& engine, const Options& o, const std::string& contentDir) {
    const bool window = !o.headless;
    // Input comes first: every later reader of the frame sees the same pointer.
    InputSettings in;
    in.window = window;
    in.scriptPath = o.input;
    in.recordPath = o.record;
    in.platform = PlatformOf(o);
    in.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    try {
      InstallInput(engine, in);
    } catch (const std::runtime_error& e) {
      throw LayerOptionError(e.what());
    }
    try {
      app_ = &InstallPlatform(engine, PlatformSettings{o.dataDir});
    } catch (const std::runtime_error& e) {
      throw LayerOptionError(std::string("--data-dir: ") + e.what());
    }
    assets_ = &engine.AddModule(std::make_unique<AssetStore>(ContentFiles(contentDir)));
    RegisterTemplateLoader(*assets_);
    RegisterClipLoader(*assets_);

    RenderSettings rs;
    rs.window = window;
    rs.width = o.width;
    rs.height = o.height;
    rs.title = "Tumblestack";
    try {
      render_ = &InstallRender(engine, rs);
    } catch (const std::exception& e) {
      throw WindowUnavailable(std::string(e.what()) +
                              "; to play without a display run with --headless");
    }
    InstallPhysics(engine);
    InstallAudio(engine, AudioSettings{.device = window});
    InstallTweens(engine);

    SimAdsSettings ads;
    if (!ParseAdNetworkMode(o.ads, ads.mode))
      throw LayerOptionError("--ads: unknown mode " + o.ads);
    engine.AddModule(std::make_unique<SimAds>(
        engine, ads, window ? std::make_unique<OverlayAdPresenter>(engine) : nullptr));
    engine.AddModule(std::make_unique<Analytics>(engine, app_->DataDirectory()));

    game::SaveStore::Configure(app_->DataDirectory() + "/",
                               game::SaveFileName(app_->CompanyName(), app_->ProductName()));
  }

  AssetStore& Assets() override { return *assets_; }
  bool HasWindow() const override { return render_->HasWindow(); }

  float WaitForNextFrame() override {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Vsync paces most displays; the target frame rate (60 when the game sets none) also holds
    // back a display without vsync, so a frame never takes less than its share.
    const int target = app_->TargetFrameRate() > 0 ? app_->TargetFrameRate() : kDefaultFrameRate;
    if (firstFrame_) {
      // The first frame is drawn as soon as the first scene is loaded, with one frame's time:
      // the start-up is no game time and nothing is paced against it.
      firstFrame_ = false;
      lastCounter_ = SDL_GetPerformanceCounter();
      return 1.0f / static_cast<float>(target);
    }
    // In a browser the animation frame that calls us is the pace; waiting here would only spin.
    if (!kBrowserPaces) {
      const double frame = 1.0 / target;
      for (;;) {
        const double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
        if (elapsed >= frame) break;
        SDL_Delay(static_cast<Uint32>(std::max(0.0, (frame - elapsed) * 1000.0 - 1.0)));
        if ((frame - elapsed) < 0.002) break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - lastCounter_) / freq;
    lastCounter_ = now;
    // A stall (a dragged window, a breakpoint) must not become one huge step of game time.
    return static_cast<float>(std::clamp(dt, 1.0 / 1000.0, 0.1));
  }

  void RequestScreenshot(const std::string& file) override { render_->RequestScreenshot(file); }
  void ScreenshotNow(const std::string& file) override {
    if (!render_->SaveScreenshotNow(file)) Log::Error("cannot write screenshot " + file);
  }
  void Finish() override { game::SaveStore::Shutdown(); }

 private:
  AppServices* app_ = nullptr;
  AssetStore* assets_ = nullptr;
  RenderSystem* render_ = nullptr;
  Uint64 lastCounter_ = 0;
  bool firstFrame_ = true;
};

}  // namespace

void RegisterLayerComponents(ComponentRegistry& registry) {
  RegisterRenderComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterAudioComponents(registry);
  RegisterSdkComponents(registry);
}

std::unique_ptr<Layers> InstallLayers(Engine& engine, const Options& options,
                                      const std::string& contentDir) {
  return std::make_unique<RunLayers>(engine, options, contentDir);
}

}  // namespace ts::app
