// Costs of the engine core that every frame pays: the singleton lookup, the per-frame steps of
// many components, and loading a scene file.
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/StageData.h"
#include "tests/support/TestWorld.h"

namespace {

using ts::testing::TestWorld;

// Does one increment per frame, so the time measured is nearly all the engine's own. The field is
// described so that a scene file can set it, as BM_LoadSceneFile does.
struct Ticker : ts::Component {
  int ticks = 0;
  static void Describe(ts::TypeBuilder<Ticker>& t) { t.Field("ticks", &Ticker::ticks); }
  void OnFrame() override { ++ticks; }
};

void Register(ts::ComponentRegistry& r) {
  r.Add<Ticker>("Ticker");
  r.Add<ts::game::StageData>("StageData");
}

// The thousand other objects make a search through the scene costly, and the call before the loop
// keeps the first lookup out of the timing.
void BM_SingletonInstanceAfterFirstLookup(benchmark::State& state) {
  TestWorld w(Register);
  w.E().CreateObject("Data").AddComponent<ts::game::StageData>();
  for (int i = 0; i < 1000; ++i) w.E().CreateObject("Other" + std::to_string(i));
  ts::game::StageData::instance();
  for (auto _ : state) benchmark::DoNotOptimize(ts::game::StageData::instance());
}
BENCHMARK(BM_SingletonInstanceAfterFirstLookup);

void BM_FrameOfComponents(benchmark::State& state) {
  TestWorld w(Register);
  for (int i = 0; i < state.range(0); ++i)
    w.E().CreateObject("T" + std::to_string(i)).AddComponent<Ticker>();
  // One untimed frame takes the components' first-frame work out of the measurement.
  w.Frames(1);
  for (auto _ : state) w.E().RunFrame(1.0f / 60.0f);
  // Counts component frames: 10 iterations with 1000 tickers are 10000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfComponents)->Arg(1000);

// Each of the 500 entries also has a child, so one load creates 1000 objects. The file is written
// once, outside the timed loop, while the frame that frees the replaced scene is part of the time.
void BM_LoadSceneFile(benchmark::State& state) {
  TestWorld w(Register);
  std::string objects;
  for (int i = 0; i < state.range(0); ++i) {
    if (i) objects += ",";
    objects += R"({"name": "O)" + std::to_string(i) +
               R"(", "position": [1, 2], "components": [{"type": "Ticker", "ticks": 3}],
                  "children": [{"name": "Child"}]})";
  }
  w.Write("scenes/Big.json", "{\"objects\": [" + objects + "]}");
  for (auto _ : state) {
    w.E().LoadScene("Big", ts::LoadMode::Single);
    w.E().RunFrame(1.0f / 60.0f);  // frees the previous copy
  }
}
BENCHMARK(BM_LoadSceneFile)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
