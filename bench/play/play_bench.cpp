// The game's own work per frame over real plays: the twenty stages' solutions played one after
// another in one window run (the window, its audio device and the advert overlay), as a player
// goes through them: stage 1 started as --stage starts it, each later stage entered from the clear
// window's next-stage button once the advert is closed, behind the fade. SDL's dummy video and
// audio drivers, a frame of 1/60 s each, every frame drawn at 720x1280 by the software renderer.
// Each frame's work is read from the trace's `frame_work` events; the counters give its median,
// 99th percentile and maximum over all the frames, and the label names the heaviest frames with
// their parts.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Layers.h"
#include "app/Options.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/detail/InputScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/UIButton.h"
#include "game/GameComponents.h"
#include "game/GameStart.h"

namespace {

using namespace ts;

constexpr int kStageCount = 20;
// After a stage's last drop: the frames the clear may take to show (the last block settles for
// 5 s), and then the frames its window may take to bring its buttons back.
constexpr std::uint64_t kFramesToClear = 1200;
// How long the advert is watched before its close button is pressed (it comes up about 2.6 s
// after the clear), and the buttons are looked at before the next stage's is pressed.
constexpr std::uint64_t kAdvertFrames = 60;
constexpr std::uint64_t kButtonFrames = 30;
constexpr int kHeaviestShown = 8;
constexpr std::uint64_t kStartFrames = 2;  // the run's first frames (see below)

struct FrameRecord {
  int stage = 0;
  std::uint64_t frame = 0;
  nlohmann::json work;
  double Ms() const { return work["ms"].get<double>(); }
};

std::string SolutionOf(int stage) {
  const std::string n = (stage < 10 ? "0" : "") + std::to_string(stage);
  return std::string(TS_BENCH_CONTENT_DIR) + "/solutions/Stage_" + n + ".json";
}

// The stage's solution, its frames moved to start after `loadFrame` (a script's frame 1 is the
// first frame after its stage's scenes load, as in a run started with --stage).
std::unique_ptr<InputScript> ScriptAfter(int stage, std::uint64_t loadFrame) {
  std::vector<ScriptEvent> events = LoadInputScript(SolutionOf(stage));
  for (ScriptEvent& e : events) e.frame += loadFrame;
  return std::make_unique<InputScript>(std::move(events));
}

std::uint64_t LastFrame(const InputScript& script) {
  std::uint64_t last = 0;
  for (const ScriptEvent& e : script.Events()) last = std::max<std::uint64_t>(last, e.frame);
  return last;
}

// Plays `stage`'s solution from after `loadFrame`; the frame of its last event.
std::uint64_t PlayScript(InputState& input, int stage, std::uint64_t loadFrame) {
  auto script = ScriptAfter(stage, loadFrame);
  const std::uint64_t last = LastFrame(*script);
  input.AddSource(std::move(script));
  return last;
}

// A press of the active button `name`, as a player's tap would run it; false while there is none.
bool PressButton(Engine& engine, std::string_view name) {
  GameObject* object = engine.FindObject(name);
  UIButton* button = object ? object->GetComponent<UIButton>() : nullptr;
  if (!button || !button->interactable) return false;
  button->Press();
  return true;
}

// The twenty stages as a player goes through them, in one window run: stage 1 started as
// --stage starts it, each later one by the clear window's next-stage button, after the advert
// was shown for a second and closed by its close button. Every frame's work is appended, with
// the stage it belongs to; a stage that does not end in a clear is an error.
std::string PlayAllStages(std::vector<FrameRecord>& out) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("ts_bench_play_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::string error;
  {
    ComponentRegistry registry;
    app::RegisterLayerComponents(registry);
    game::RegisterGameComponents(registry);
    Engine engine(registry);
    engine.MakeCurrent();
    int stage = 1;
    std::optional<std::uint64_t> stageLoaded;  // the frame the next stage's scenes loaded in
    engine.GetTrace().SetListener([&](const nlohmann::json& line) {
      if (line["event"] == "frame_work")
        out.push_back({stage, line["frame"].get<std::uint64_t>(), line});
      else if (line["event"] == "scene.load" &&
               line["name"].get<std::string>().rfind("Stage_", 0) == 0)
        stageLoaded = line["frame"].get<std::uint64_t>();
    });
    app::Options o;
    o.headless = false;
    o.dataDir = data.string();
    auto layers = app::InstallLayers(engine, o, TS_BENCH_CONTENT_DIR);
    // The last run's window closing left a quit in SDL's queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SceneFiles scenes(engine, layers->Assets());
    engine.SetSceneSource(&scenes);
    auto& input = static_cast<InputState&>(*engine.Module<Input>());
    game::LaunchStage(engine, layers->Assets(), stage);
    std::uint64_t scriptEnd = PlayScript(input, stage, 0);
    stageLoaded.reset();

    RenderSystem& render = *engine.Module<RenderSystem>();
    std::uint64_t waited = 0;  // frames spent on the current step of the result window
    bool advertClosed = false;
    while (!engine.QuitRequested()) {
      engine.RunFrame(o.dt);
      // SDL draws nothing into a window nobody sees: the frame is drawn as a screenshot is, by
      // the software renderer at the screen's size, and that counts as the frame's drawing.
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(render.DrawOffscreen().pixels);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (!out.empty()) {
        nlohmann::json& work = out.back().work;
        work["draw_ms"] = work["draw_ms"].get<double>() + ms;
        work["ms"] = work["ms"].get<double>() + ms;
      }
      const std::uint64_t frame = engine.FrameCount();
      if (stageLoaded) {  // the next stage is in: its solution plays from here
        scriptEnd = PlayScript(input, stage, *stageLoaded);
        stageLoaded.reset();
        waited = 0;
        advertClosed = false;
        continue;
      }
      if (frame < scriptEnd) continue;
      // The result window: its advert watched and closed, then its buttons looked at.
      const bool last = stage == kStageCount;
      const char* next = !advertClosed ? "CloseButton" : last ? "RetryButton" : "NextButton";
      if (!engine.FindObject(next)) {
        if (engine.FindObject("GameOverWindow") || frame > scriptEnd + kFramesToClear) {
          error =
              "stage " + std::to_string(stage) + " did not end in a clear window with its " + next;
          break;
        }
        continue;
      }
      if (++waited < (advertClosed ? kButtonFrames : kAdvertFrames)) continue;
      waited = 0;
      if (!advertClosed) {
        advertClosed = PressButton(engine, next);
      } else if (last) {
        break;
      } else if (PressButton(engine, next)) {
        ++stage;
        scriptEnd = std::numeric_limits<std::uint64_t>::max();
      }
    }
    engine.GetTrace().SetListener({});
    engine.Shutdown();
    layers->Finish();
  }
  std::filesystem::remove_all(data);
  return error;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

std::string Describe(const FrameRecord& r) {
  char line[160];
  std::snprintf(line, sizeof line,
                "stage %d frame %llu %.1f ms (update %.1f physics %.1f draw %.1f load %.1f)",
                r.stage, static_cast<unsigned long long>(r.frame), r.Ms(),
                r.work["update_ms"].get<double>(), r.work["physics_ms"].get<double>(),
                r.work["draw_ms"].get<double>(), r.work["load_ms"].get<double>());
  return line;
}

void BM_SolutionPlays(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log::SetStderrEnabled(false);  // the game logs every stage step
  std::vector<FrameRecord> frames;
  for (auto _ : state) {
    frames.clear();
    if (const std::string error = PlayAllStages(frames); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Log::SetStderrEnabled(true);
  if (frames.empty()) {
    state.SkipWithError("no frames played");
    return;
  }
  // Every frame's line, for a closer look: FRAME_WORK_FILE=path.
  if (const char* path = std::getenv("FRAME_WORK_FILE")) {
    std::ofstream file(path);
    for (const auto& r : frames) {
      nlohmann::json line = r.work;
      line["stage"] = r.stage;
      file << line.dump() << '\n';
    }
  }
  std::vector<double> ms;
  for (const auto& r : frames) ms.push_back(r.Ms());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["p50_ms"] = Percentile(ms, 0.50);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  // The run's first frames open the music and make every picture of the first stage, which a
  // process does once at its start (the window start measures that); the rest are frames of play.
  double playMax = 0.0;
  for (const auto& r : frames)
    if (r.frame > kStartFrames) playMax = std::max(playMax, r.Ms());
  state.counters["max_after_start_ms"] = playMax;
  std::sort(frames.begin(), frames.end(),
            [](const FrameRecord& a, const FrameRecord& b) { return a.Ms() > b.Ms(); });
  std::string heaviest;
  for (int i = 0; i < kHeaviestShown && i < static_cast<int>(frames.size()); ++i)
    heaviest += "\n  " + Describe(frames[static_cast<std::size_t>(i)]);
  state.SetLabel("heaviest:" + heaviest);
}
BENCHMARK(BM_SolutionPlays)
    ->Name("SolutionPlays")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
