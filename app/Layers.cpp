#include "app/Layers.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ts::app {
namespace {

class RunLayers : public Layers {
 public:
  RunLayers(Engine& engine, const Options& o, const std::string& contentDir) {
    assets_ = &engine.AddModule(std::make_unique<AssetStore>(ContentFiles(contentDir)));
    RegisterTemplateLoader(*assets_);
    if (!o.headless) Log::Info("no window yet: running headless");
  }
  AssetStore& Assets() override { return *assets_; }
  bool HasWindow() const override { return false; }
  float WaitForNextFrame() override { return 1.0f / 60.0f; }
  void RequestScreenshot(const std::string& file) override { Log::Warning("screenshots need the drawing layer: " + file); }
  void ScreenshotNow(const std::string& file) override { RequestScreenshot(file); }
  void Finish() override {}

 private:
  AssetStore* assets_ = nullptr;
};

}  // namespace

void RegisterLayerComponents(ComponentRegistry&) {}

std::unique_ptr<Layers> InstallLayers(Engine& engine, const Options& options, const std::string& contentDir) {
  return std::make_unique<RunLayers>(engine, options, contentDir);
}

}  // namespace ts::app
