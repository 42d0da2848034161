/*
 * Sets up one run's engine modules from the command-line options and answers the frame loop by
 * passing its requests on to them. The constructor does the whole setup in a fixed order, since
 * later steps use earlier results: analytics and the save store, for example, take their folder
 * from the platform services. A bad option or a failed window leaves the constructor as an
 * exception, whose type decides the exit status in the host. After that the object only forwards
 * calls, until Finish closes the save store.
 */
#include "app/Layers.h"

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
#include "engine/platform/FramePacer.h"
#include "engine/platform/InstallPlatform.h"
#include "engine/platform/Vibration.h"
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
  // With no --platform the native platform stays in p. A name that cannot be parsed ends the setup
  // instead of falling back to it.
  if (!o.platform.empty() && !ParsePlatform(o.platform, p))
    throw LayerOptionError("--platform: unknown platform " + o.platform);
  return p;
}

// In a browser the animation frame that calls each frame is the pace; waiting would only spin.
#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPaces = true;
#else
constexpr bool kBrowserPaces = false;
#endif

class RunLayers : public Layers {
 public:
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
      input_ = &InstallInput(engine, in);
    } catch (const std::runtime_error& e) {
      // Rethrown as an option error so that the host exits with status 1; a plain runtime_error
      // would end as status 3.
      throw LayerOptionError(e.what());
    }
    try {
      app_ = &InstallPlatform(engine, PlatformSettings{o.dataDir});
    } catch (const std::runtime_error& e) {
      throw LayerOptionError(std::string("--data-dir: ") + e.what());
    }
    // The engine owns the store and this class keeps only a pointer. Both loaders are registered
    // here, before the host reads the game config and the first scene through the store.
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
      // Whatever the renderer's setup throws becomes WindowUnavailable, which the host reports
      // with exit status 3.
      throw WindowUnavailable(std::string(e.what()) +
                              "; to play without a display run with --headless");
    }
    InstallPhysics(engine);
    // A headless run installs audio and vibration too, only with their device setting off, so the
    // same modules are present in both kinds of run.
    InstallAudio(engine, AudioSettings{.device = window});
    InstallVibration(engine, VibrationSettings{.device = window});
    InstallTweens(engine);

    SimAdsSettings ads;
    if (!ParseAdNetworkMode(o.ads, ads.mode))
      throw LayerOptionError("--ads: unknown mode " + o.ads);
    // The presenter exists only with a window; a headless run hands SimAds a null one.
    engine.AddModule(std::make_unique<SimAds>(
        engine, ads, window ? std::make_unique<OverlayAdPresenter>(engine) : nullptr));
    engine.AddModule(std::make_unique<Analytics>(engine, app_->DataDirectory()));

    // The save store is reached through static calls, not as an engine module, so it is configured
    // here and closed by Finish. Only a run started without --headless writes behind, which is why
    // WaitForNextFrame flushes in the background.
    game::SaveStore::Configure(app_->DataDirectory() + "/",
                               game::SaveFileName(app_->CompanyName(), app_->ProductName()),
                               app_->HoldsDataDirectory(), /*writeBehind=*/window);
  }

  AssetStore& Assets() override { return *assets_; }
  bool HasWindow() const override { return render_->HasWindow(); }

  float WaitForNextFrame() override {
    // The system may end a run in the background without a word: saves written behind land now.
    if (input_->InBackground()) game::SaveStore::Get().FlushWrites();
    // Vsync paces most displays; the target frame rate also holds back a display without vsync.
    return pacer_.WaitForNextFrame(app_->TargetFrameRate());
  }

  void RequestScreenshot(const std::string& file) override { render_->RequestScreenshot(file); }
  void ScreenshotNow(const std::string& file) override { render_->SaveScreenshotNow(file); }
  bool ScreenshotFailed() const override { return render_->ScreenshotFailed(); }
  // The host calls this after Engine::Shutdown, so a save made during that shutdown still comes
  // before the store closes.
  void Finish() override { game::SaveStore::Shutdown(); }

 private:
  // Set once by the constructor and not owned. The host declares its engine before its layers, so
  // these pointers are dropped before the engine is destroyed.
  AppServices* app_ = nullptr;
  Input* input_ = nullptr;
  AssetStore* assets_ = nullptr;
  RenderSystem* render_ = nullptr;
  FramePacer pacer_{SdlFrameClock(), !kBrowserPaces};
};

}  // namespace

// The host calls this before it builds the engine on the registry, and adds the game's own
// component types right after.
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
