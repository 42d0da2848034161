#include "app/Host.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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
      if (!out_) return;
      out_ << Log::Line(level, text) << '\n' << std::flush;
      if (!out_) lostReason_ = std::strerror(errno);
    });
  }
  ~LogFile() { Close(); }
  // Whether a line could not be written (a full disk); then why.
  const std::optional<std::string>& Lost() const { return lostReason_; }
  void Close() {
    if (id_) Log::RemoveSink(id_);
    id_ = 0;
  }

 private:
  std::ofstream out_;
  int id_ = 0;
  std::optional<std::string> lostReason_;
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

// Runs the frames; false when a dump asked for could not be written (each is logged).
bool RunFrames(Engine& engine, Layers& layers, const Options& o) {
  bool written = true;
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
      if (!WriteJsonFile(file, DumpWorld(engine))) {
        Log::Error("cannot write dump " + file);
        written = false;
      }
    if (quitting && !last && outputs.WantsLastScreenshot()) {
      for (auto& file : outputs.ScreenshotsFor(frame, true)) layers.ScreenshotNow(file);
    }
    if (last || quitting) break;
  }
  return written;
}

// The run itself; RunHost adds what the log file lost.
int RunWithLog(const Options& o) {
  try {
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
      // An output asked for and not written is a failed run, though the game played.
      if (!RunFrames(engine, *layers, o) || layers->ScreenshotFailed()) code = kExitBadOption;
    } catch (const game::BadStageNumber& e) {
      Log::Error(e.what());
      code = kExitBadOption;
    }
    engine.Shutdown();
    layers->Finish();
    if (engine.GetTrace().Lost()) {
      Log::Error("--trace: cannot write " + o.trace + ": the trace is incomplete");
      if (code == kExitOk) code = kExitBadOption;
    }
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

}  // namespace

int RunHost(const Options& o) {
  std::optional<LogFile> logFile;
  try {
    logFile.emplace(o.log);
  } catch (const LayerOptionError& e) {
    Log::Error(e.what());
    return kExitBadOption;
  }
  int code = RunWithLog(o);
  if (const auto lost = logFile->Lost()) {
    logFile->Close();  // the line goes to standard error only
    Log::Error("--log: cannot write " + o.log + ": " + *lost);
    if (code == kExitOk) code = kExitBadOption;
  }
  return code;
}

}  // namespace ts::app
