#include "app/Host.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/FrameOutputs.h"
#include "app/Layers.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/ProcessFacts.h"
#include "game/GameComponents.h"
#include "game/GameStart.h"

namespace ts::app {
namespace {

// The content folder: --content, else the package's assets on Android, else "content" beside
// the executable (a packaged build), else the build tree's own.
std::string ContentDir(const Options& o) {
  if (!o.content.empty()) return o.content;
  // A relative path opens from the APK's assets through SDL's file reading.
  if (std::string(SDL_GetPlatform()) == "Android") return "content";
  if (char* base = SDL_GetBasePath()) {
    std::string beside = std::string(base) + "content";
    SDL_free(base);
    if (std::filesystem::exists(beside + "/game.json")) return beside;
  }
  return TS_BUILD_CONTENT_DIR;
}

class LogFile {
 public:
  explicit LogFile(const std::string& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) throw LayerOptionError("--log: cannot write " + path);
    id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
      out_ << Log::Line(level, text) << '\n' << std::flush;
    });
  }
  ~LogFile() {
    if (id_) Log::RemoveSink(id_);
  }

 private:
  std::ofstream out_;
  int id_ = 0;
};

bool WriteJsonFile(const std::string& path, const nlohmann::json& j) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) return false;
  out << j.dump(1) << '\n';
  return static_cast<bool>(out);
}

// The handles of the loaded scenes: a new scene (a retry of the same stage too) gets a new one.
std::vector<int> SceneHandles(const Engine& engine) {
  std::vector<int> handles;
  for (int i = 0; i < engine.SceneCount(); ++i)
    if (const Scene* scene = engine.SceneAt(i)) handles.push_back(scene->handle);
  return handles;
}

int RunFrames(Engine& engine, Layers& layers, const Options& o) {
  const FrameOutputs outputs(o.dumps, o.screenshots);
  const bool headless = o.headless || !layers.HasWindow();
  std::uint64_t frame = 0;
  std::vector<int> scenes = SceneHandles(engine);
  for (;;) {
    ++frame;
    const bool last = (o.frames && frame >= *o.frames);
    for (auto& file : outputs.ScreenshotsFor(frame, last)) layers.RequestScreenshot(file);
    const float dt = headless ? o.dt : layers.WaitForNextFrame();
    engine.RunFrame(dt);
    // A frame that changed scenes has freed the old objects and released the assets nothing
    // holds any more by its end.
    if (auto now = SceneHandles(engine); now != scenes) {
      scenes = std::move(now);
      ReturnFreeMemory();
    }
    const bool quitting = engine.QuitRequested();
    // A quit ends the run after this frame: it is the last one for 'last' outputs too.
    for (auto& file : outputs.DumpsFor(frame, last || quitting))
      if (!WriteJsonFile(file, DumpWorld(engine))) Log::Error("cannot write dump " + file);
    if (quitting && !last && outputs.WantsLastScreenshot()) {
      for (auto& file : outputs.ScreenshotsFor(frame, true)) layers.ScreenshotNow(file);
    }
    if (last || quitting) break;
  }
  return kExitOk;
}

}  // namespace

int RunHost(const Options& o) {
  try {
    LogFile logFile(o.log);
    ComponentRegistry registry;
    RegisterLayerComponents(registry);
    game::RegisterGameComponents(registry);
    Engine engine(registry);
    engine.MakeCurrent();
    if (!o.trace.empty() && !engine.GetTrace().Open(o.trace)) {
      Log::Error("--trace: cannot write " + o.trace);
      return kExitBadOption;
    }
    auto layers = InstallLayers(engine, o, ContentDir(o));
    if (o.debug) engine.Module<AppServices>()->SetDebugRun(true);
    SceneFiles scenes(engine, layers->Assets());
    engine.SetSceneSource(&scenes);
    int code = kExitOk;
    try {
      const auto config = game::LoadGameConfig(layers->Assets());
      if (o.stage) {
        game::LaunchStage(engine, layers->Assets(), *o.stage);
      } else {
        engine.LoadScene(o.scene.empty() ? config.firstScene : o.scene, LoadMode::Single);
      }
      code = RunFrames(engine, *layers, o);
    } catch (const game::BadStageNumber& e) {
      Log::Error(e.what());
      code = kExitBadOption;
    }
    engine.Shutdown();
    layers->Finish();
    return code;
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return kExitContentError;
  } catch (const WindowUnavailable& e) {
    Log::Error(e.what());
    return kExitFailure;
  } catch (const LayerOptionError& e) {
    Log::Error(e.what());
    return kExitBadOption;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return kExitFailure;
  }
}

}  // namespace ts::app
