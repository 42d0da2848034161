// Loading and drawing the real content as a run of the game does them (headless unless told):
//   StageLoad/<n>      the common stage scene and stage n's scene from files, entered from the
//                      stage select screen (their pictures not in the asset cache, and made
//                      in the frames after the load as a window run makes them)
//   ResultFrame/<w>    the frame in which result window w opens (its pictures, its first drawing,
//                      its jingle), in a window run with audio
//   StageDraw/<N>      a stage frame drawn by the software renderer with N blocks, half turned
//   PhoneStageDraw/<N> the same at 1440x3200, paired frame by frame with the raw SDL loop of the
//                      same pictures (RawFrame.h)
//   FadeFrame/<first>  a frame of the wipe between scenes: the first of a run (1), which makes
//                      the mask's pixels and its cover, or a later one (0), which steps the cover
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Layers.h"
#include "app/Options.h"
#include "bench/load/RawFrame.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/GameComponents.h"
#include "game/GameStart.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/frame/ResultMenuCtrl.h"

namespace {

using namespace ts;

constexpr float kFrame = 1.0f / 60.0f;

// The calling thread's processor time: on a busy machine the wall clock also counts other work.
struct Clock {
  using duration = std::chrono::nanoseconds;
  static std::chrono::nanoseconds now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
};
double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}
constexpr int kStageCount = 20;

// One run of the game with every layer, on the build's content and a fresh data folder: headless,
// or as a window run (its audio device and the advert overlay) on SDL's dummy video and audio
// drivers, whose window SDL draws nothing into.
class Run {
 public:
  explicit Run(bool window = false, int width = 720, int height = 1280)
      : data_(std::filesystem::temp_directory_path() /
              ("ts_bench_load_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(data_);
    Log::SetStderrEnabled(false);  // the game logs every stage step
    app::RegisterLayerComponents(registry_);
    game::RegisterGameComponents(registry_);
    engine_ = std::make_unique<Engine>(registry_);
    engine_->MakeCurrent();
    app::Options o;
    o.headless = !window;
    o.width = width;
    o.height = height;
    o.dataDir = data_.string();
    if (window) {
      ::setenv("SDL_VIDEODRIVER", "dummy", 0);
      ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    layers_ = app::InstallLayers(*engine_, o, TS_BENCH_CONTENT_DIR);
    // An earlier run's window closing left a quit in SDL's queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    scenes_ = std::make_unique<SceneFiles>(*engine_, layers_->Assets());
    engine_->SetSceneSource(scenes_.get());
  }
  ~Run() {
    engine_->Shutdown();
    layers_->Finish();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  Engine& E() { return *engine_; }
  AssetStore& Assets() { return layers_->Assets(); }
  RenderSystem& Render() { return *engine_->Module<RenderSystem>(); }
  void Launch(int stage) { game::LaunchStage(*engine_, layers_->Assets(), stage); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
  }

 private:
  std::filesystem::path data_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<app::Layers> layers_;
  std::unique_ptr<SceneFiles> scenes_;
};

constexpr int kMaxSettleFrames = 120;
constexpr int kCountdownFrames = 60;  // a second of play before the result

void BM_StageLoad(benchmark::State& state) {
  Run run;
  // Pictures made in the frames after each load, as a window run makes them (a headless one
  // makes them only for a screenshot).
  RegisterSpriteLoader(run.Assets(), PixelsMade::Ahead);
  const int stage = static_cast<int>(state.range(0));
  int settleFrames = 0;
  double longest = 0;
  // The first load of the stage in the process, for comparison: nothing of it was read before, so
  // its picture files are also checked for the first time.
  const auto firstStart = Clock::now();
  run.Launch(stage);
  state.counters["first_ms"] = Ms(Clock::now() - firstStart);
  for (auto _ : state) {
    state.PauseTiming();
    // The stage played once (so nothing is decoded for the first time ever), then the stage
    // select screen for a few frames: the scene change there releases every asset no loaded scene
    // holds, the stage's and the common stage scene's pictures among them, as a run does.
    run.Launch(stage);
    run.Frames(1);
    const std::string select = game::SceneListData::instance()->SceneList.at(1);
    run.E().LoadScene(select, LoadMode::Single);
    run.Frames(2);
    state.ResumeTiming();
    run.Launch(stage);
    state.PauseTiming();
    // The frames after the load make the pictures it left for later (the screen is still
    // fading in): how many frames that takes and the longest of them.
    int frames = 0;
    while (run.Assets().DeferredCount() > 0 && frames < kMaxSettleFrames) {
      const auto t0 = Clock::now();
      run.Frames(1);
      longest = std::max(longest, Ms(Clock::now() - t0));
      ++frames;
    }
    settleFrames = std::max(settleFrames, frames);
    state.ResumeTiming();
  }
  state.counters["after_frames"] = settleFrames;
  state.counters["after_max_ms"] = longest;
}
BENCHMARK(BM_StageLoad)
    ->Name("StageLoad")
    ->DenseRange(1, kStageCount)
    ->Unit(benchmark::kMillisecond);

// The outcome that opens each window: a clear of a middle stage, a clear of the last stage, a fail.
struct ResultCase {
  const char* window;
  int stage;
  bool clear;
};
constexpr ResultCase kResults[] = {
    {"ClearWindow", 1, true}, {"AllClearWindow", kStageCount, true}, {"GameOverWindow", 1, false}};

void BM_ResultFrame(benchmark::State& state) {
  const ResultCase& c = kResults[state.range(0)];
  state.SetLabel(c.window);
  Run run(true);  // with audio: the result's jingle is played by the mixer
  double open = 0, frame = 0, draw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.Assets().ClearCache();  // as on the first result of a run: nothing decoded before the stage
    run.Launch(c.stage);
    run.Frames(3);
    // The pictures the load left for later are made in the frames of the fade-in, before any
    // play: a result never comes sooner.
    for (int i = 0; i < kMaxSettleFrames && run.Assets().DeferredCount() > 0; ++i) run.Frames(1);
    run.Render().DrawOffscreen();  // the play screen's pictures are made before the result
    // A clear comes after its countdown, which has the window's pictures drawn ahead; a fail's
    // window has had its own since the stage started. Either way the jingles were decoded off the
    // frame meanwhile.
    if (c.clear) game::ResultMenuCtrl::instance()->PrepareClear();
    for (int i = 0; i < kCountdownFrames; ++i) {
      run.Frames(1);
      run.Render().DrawOffscreen();
    }
    auto* data = game::StageData::instance();
    (c.clear ? data->isClear : data->isDead) = true;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    game::ResultMenuCtrl::instance()->Excute();
    const auto t1 = Clock::now();
    run.E().RunFrame(kFrame);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(run.Render().DrawOffscreen().pixels);
    const auto t3 = Clock::now();
    open += Ms(t1 - t0);
    frame += Ms(t2 - t1);
    draw += Ms(t3 - t2);
  }
  // Where the frame's processor time goes: opening the window, the frame's updates, its drawing.
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n;
  state.counters["update_ms"] = frame / n;
  state.counters["draw_ms"] = draw / n;
}
BENCHMARK(BM_ResultFrame)->Name("ResultFrame")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Stage 1 with n square blocks at rest on screen in rows of five across the lower screen, every
// other one turned, drawn twice: the textures, then the kept copies are made.
bool PlaceBlocks(benchmark::State& state, Run& run, int n) {
  run.Launch(1);
  run.Frames(3);
  const auto block = run.Assets().Load<ObjectTemplate>("templates/Blocks/Square");
  if (!block) {
    state.SkipWithError("no templates/Blocks/Square in the content");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    GameObject& o = Instantiate(run.E(), *block);
    o.SetLocalPosition(
        {-2.4f + 1.2f * static_cast<float>(i % 5), -4.0f + 0.9f * static_cast<float>(i / 5), 0});
    o.SetLocalRotation(i % 2 ? 17.0f + 11.0f * static_cast<float>(i) : 0.0f);
  }
  run.Render().DrawOffscreen();
  run.Render().DrawOffscreen();
  return true;
}

void BM_StageDraw(benchmark::State& state) {
  Run run;
  if (!PlaceBlocks(state, run, static_cast<int>(state.range(0)))) return;
  for (auto _ : state) benchmark::DoNotOptimize(run.Render().DrawOffscreen().pixels);
}
BENCHMARK(BM_StageDraw)
    ->Name("StageDraw")
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

// At a phone's resolution every picture is scaled. Each iteration draws the engine's frame
// (timed) and then the raw loop's (untimed by the loop, timed by the counters), so that both
// share the machine's moment: `engine_ms` and `raw_ms` are their mean processor times and
// `ratio` the engine's over the raw loop's.
void BM_PhoneStageDraw(benchmark::State& state) {
  constexpr int kWidth = 1440, kHeight = 3200;
  Run run(false, kWidth, kHeight);
  if (!PlaceBlocks(state, run, static_cast<int>(state.range(0)))) return;
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, Sprite::kPixelFormat));
  RendererPtr renderer(screen ? SDL_CreateSoftwareRenderer(screen.get()) : nullptr);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const RawFrame raw(run.E(), renderer.get(), {kWidth, kHeight});
  raw.Draw();
  double engine = 0, limit = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(run.Render().DrawOffscreen().pixels);
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto t2 = Clock::now();
    raw.Draw();
    limit += Ms(Clock::now() - t2);
    engine += Ms(t1 - t0);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engine / n;
  state.counters["raw_ms"] = limit / n;
  state.counters["ratio"] = limit > 0 ? engine / limit : 0.0;
  state.counters["pictures"] = static_cast<double>(raw.Count());
}
BENCHMARK(BM_PhoneStageDraw)
    ->Name("PhoneStageDraw")
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

void BM_FadeFrame(benchmark::State& state) {
  const bool first = state.range(0) != 0;
  state.SetLabel(first ? "first" : "later");
  Run run;
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, Sprite::kPixelFormat));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(screen.get()));
  if (!screen || !renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const std::string maskPath = "png/UI/fade_mask";
  const Color cover{0.24f, 0.2f, 0.33f, 1.0f};
  int step = 0;
  std::shared_ptr<const Sprite> mask;
  std::unique_ptr<TextureCache> cache;
  for (auto _ : state) {
    state.PauseTiming();
    // A first fade finds the mask loaded but never made (it is not made ahead) and no cover; a
    // later one has its cover and moves the wipe on by a step.
    if (first || !cache) {
      run.Assets().ClearCache();
      mask = run.Assets().Load<Sprite>(maskPath);
      cache = std::make_unique<TextureCache>(renderer.get());
    }
    if (!mask) {
      state.SkipWithError("no fade mask in the content");
      return;
    }
    if (!first) cache->ForFadeCover(ItemId{1, 1}, mask, 100, cover);
    step = (step + 7) % 200;
    state.ResumeTiming();
    SDL_Texture* texture = cache->ForFadeCover(ItemId{1, 1}, mask, 20 + step, cover);
    SDL_RenderCopy(renderer.get(), texture, nullptr, nullptr);
  }
}
BENCHMARK(BM_FadeFrame)->Name("FadeFrame")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
