// The game's own work per frame over real plays: every stage's solution played as a window run
// plays it (the window, its audio device and the advert overlay), on SDL's dummy video and audio
// drivers, a frame of 1/60 s each, every frame drawn at 720x1280 by the software renderer. Each
// frame's work is read from the trace's `frame_work` events; the counters give its median, 99th
// percentile and maximum over all the frames of the twenty plays, and the label names the heaviest
// frames with their parts.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Layers.h"
#include "app/Options.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/GameComponents.h"
#include "game/GameStart.h"

namespace {

using namespace ts;

constexpr int kStageCount = 20;
// The result and the frames of its advert (up about 2.6 s after a clear; in a window run it stays
// until its close button is pressed, which nobody does here).
constexpr int kFramesAfterScript = 720;
constexpr int kHeaviestShown = 8;
constexpr std::uint64_t kStartFrames = 2;  // a fresh engine's first frames (see below)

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

std::uint64_t LastScriptFrame(const std::string& path) {
  std::uint64_t last = 0;
  const nlohmann::json script = nlohmann::json::parse(std::ifstream(path));
  for (const auto& e : script.at("events")) last = std::max(last, e["frame"].get<std::uint64_t>());
  return last;
}

// One window run of a stage's solution; appends every frame's work.
void PlaySolution(int stage, std::vector<FrameRecord>& out) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("ts_bench_play_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    ComponentRegistry registry;
    app::RegisterLayerComponents(registry);
    game::RegisterGameComponents(registry);
    Engine engine(registry);
    engine.MakeCurrent();
    engine.GetTrace().SetListener([&](const nlohmann::json& line) {
      if (line["event"] == "frame_work")
        out.push_back({stage, line["frame"].get<std::uint64_t>(), line});
    });
    app::Options o;
    o.headless = false;
    o.dataDir = data.string();
    o.input = SolutionOf(stage);
    auto layers = app::InstallLayers(engine, o, TS_BENCH_CONTENT_DIR);
    // The last play's window closing left a quit in SDL's queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SceneFiles scenes(engine, layers->Assets());
    engine.SetSceneSource(&scenes);
    game::LaunchStage(engine, layers->Assets(), stage);
    const std::uint64_t frames = LastScriptFrame(o.input) + kFramesAfterScript;
    RenderSystem& render = *engine.Module<RenderSystem>();
    for (std::uint64_t f = 0; f < frames && !engine.QuitRequested(); ++f) {
      engine.RunFrame(o.dt);
      // SDL draws nothing into a window nobody sees: the frame is drawn as a screenshot is, by
      // the software renderer at the screen's size, and that counts as the frame's drawing.
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(render.DrawOffscreen().pixels);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (!out.empty() && out.back().stage == stage) {
        nlohmann::json& work = out.back().work;
        work["draw_ms"] = work["draw_ms"].get<double>() + ms;
        work["ms"] = work["ms"].get<double>() + ms;
      }
    }
    engine.GetTrace().SetListener({});
    engine.Shutdown();
    layers->Finish();
  }
  std::filesystem::remove_all(data);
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
    for (int stage = 1; stage <= kStageCount; ++stage) PlaySolution(stage, frames);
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
  // Each play starts a fresh engine on its stage, as `--stage` does: its first frames open the
  // music and make every picture of the run, which a player's stage (entered behind a fade from
  // a running game) never does. The rest are frames of play.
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
