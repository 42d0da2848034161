#include "app/Host.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/BrowserPage.h"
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

// One run of the game, frame by frame: the browser's main loop calls Step once per frame, the
// desktop loops on it. It lives on the heap, since a browser's main returns before the frames run.
// Members are built in this order and torn down in reverse, as the run's scopes always were.
class HostRun {
 public:
  explicit HostRun(const Options& options)
      : options_(options), logFile_(options_.log), outputs_(options_.dumps, options_.screenshots) {
    const Options& o = options_;
    RegisterLayerComponents(registry_);
    game::RegisterGameComponents(registry_);
    engine_ = std::make_unique<Engine>(registry_);
    engine_->MakeCurrent();
    if (!o.trace.empty() && !engine_->GetTrace().Open(o.trace)) {
      Log::Error("--trace: cannot write " + o.trace);
      code_ = kExitBadOption;
      return;
    }
    layers_ = InstallLayers(*engine_, o, ContentDir(o));
    if (o.debug) engine_->Module<AppServices>()->SetDebugRun(true);
    scenes_ = std::make_unique<SceneFiles>(*engine_, layers_->Assets());
    engine_->SetSceneSource(scenes_.get());
    try {
      const auto config = game::LoadGameConfig(layers_->Assets());
      if (o.stage) {
        game::LaunchStage(*engine_, layers_->Assets(), *o.stage);
      } else {
        engine_->LoadScene(o.scene.empty() ? config.firstScene : o.scene, LoadMode::Single);
      }
      headless_ = o.headless || !layers_->HasWindow();
      sceneHandles_ = SceneHandles(*engine_);
      running_ = true;
    } catch (const game::BadStageNumber& e) {
      Log::Error(e.what());
      code_ = kExitBadOption;
      Finish();
    }
  }

  bool Running() const { return running_; }
  int Code() const { return code_; }

  // Runs one frame; false when the run has ended (its shutdown done).
  bool Step() {
    if (!running_) return false;
    const Options& o = options_;
    ++frame_;
    const bool last = (o.frames && frame_ >= *o.frames);
    for (auto& file : outputs_.ScreenshotsFor(frame_, last)) layers_->RequestScreenshot(file);
    const float dt = headless_ ? o.dt : layers_->WaitForNextFrame();
    engine_->RunFrame(dt);
    // A frame that changed scenes has freed the old objects and released the assets nothing
    // holds any more by its end.
    if (auto now = SceneHandles(*engine_); now != sceneHandles_) {
      sceneHandles_ = std::move(now);
      ReturnFreeMemory();
    }
    const bool quitting = engine_->QuitRequested();
    // A quit ends the run after this frame: it is the last one for 'last' outputs too.
    for (auto& file : outputs_.DumpsFor(frame_, last || quitting))
      if (!WriteJsonFile(file, DumpWorld(*engine_))) {
        Log::Error("cannot write dump " + file);
        outputsWritten_ = false;
      }
    if (quitting && !last && outputs_.WantsLastScreenshot()) {
      for (auto& file : outputs_.ScreenshotsFor(frame_, true)) layers_->ScreenshotNow(file);
    }
    if (last || quitting) Finish();
    return running_;
  }

 private:
  void Finish() {
    running_ = false;
    // An output asked for and not written is a failed run, though the game played.
    if (!outputsWritten_ || layers_->ScreenshotFailed()) FailWith(kExitBadOption);
    engine_->Shutdown();
    layers_->Finish();
    if (engine_->GetTrace().Lost()) {
      Log::Error("--trace: cannot write " + options_.trace + ": the trace is incomplete");
      FailWith(kExitBadOption);
    }
    if (const auto& lost = logFile_.Lost()) {
      const std::string why = *lost;
      logFile_.Close();  // the line goes to standard error only
      Log::Error("--log: cannot write " + options_.log + ": " + why);
      FailWith(kExitBadOption);
    }
  }
  void FailWith(int code) {
    if (code_ == kExitOk) code_ = code;
  }

  Options options_;
  LogFile logFile_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Layers> layers_;
  std::unique_ptr<SceneFiles> scenes_;
  const FrameOutputs outputs_;
  std::uint64_t frame_ = 0;
  std::vector<int> sceneHandles_;
  bool headless_ = true;
  bool outputsWritten_ = true;
  bool running_ = false;
  int code_ = kExitOk;
};

// The exit status of an error that ended the run (after the run's own scopes are gone).
int ExitCodeOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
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

#ifdef __EMSCRIPTEN__
// The browser calls this once per animation frame until the run ends.
void BrowserFrame(void* arg) {
  auto* run = static_cast<HostRun*>(arg);
  std::exception_ptr error;
  try {
    const double start = emscripten_get_now();
    const bool going = run->Step();
    ReportFrameToPage(emscripten_get_now() - start);
    if (going) return;
  } catch (...) {
    error = std::current_exception();
  }
  delete run;
  if (error) ExitCodeOf(error);
  emscripten_cancel_main_loop();
}
#endif

}  // namespace

int RunHost(const Options& o) {
  std::unique_ptr<HostRun> run;
  try {
    run = std::make_unique<HostRun>(o);
    if (!run->Running()) return run->Code();
#ifdef __EMSCRIPTEN__
    // main returns to the browser here; the frames run from its animation-frame callback.
    FollowPageVisibility();
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
    return kExitOk;
#else
    while (run->Step()) {
    }
    return run->Code();
#endif
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    run.reset();
    return ExitCodeOf(error);
  }
}

}  // namespace ts::app
