// What the engine adds to Box2D: stacks of boxes stepped 600 times through the engine (objects,
// components, placement sync and write-back, event tracking) and the same bodies stepped by
// Box2D alone. Both runs build their Box2D bodies before the clock starts. Every benchmark runs at
// least 20 repetitions, interleaved at random with the others so that the machine's load falls on
// both alike; at the end each size prints the median of the engine's time over Box2D's, paired by
// repetition, with the spread of those ratios.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BoxCollider.h"

namespace {

constexpr int kSteps = 600;
constexpr int kStackHeight = 10;
constexpr float kStep = 0.02f;
const int kSizes[] = {50, 200, 1000, 2000, 5000};

// Box i of a stack of n: columns of kStackHeight unit boxes, a little apart.
ts::Vec2 BoxPlace(int i) {
  return {1.5f * static_cast<float>(i / kStackHeight),
          0.5f + 1.02f * static_cast<float>(i % kStackHeight)};
}
float FloorWidth(int n) {
  return 1.5f * static_cast<float>((n + kStackHeight - 1) / kStackHeight) + 10.0f;
}

// An engine with the floor and n boxes, their Box2D bodies built.
std::unique_ptr<ts::Engine> EngineStack(ts::ComponentRegistry& registry, int n) {
  auto engine = std::make_unique<ts::Engine>(registry);
  engine->MakeCurrent();
  ts::PhysicsWorld& physics = ts::InstallPhysics(*engine);
  ts::GameObject& floor = engine->CreateObject("Floor");
  floor.SetPosition({FloorWidth(n) * 0.5f - 5.0f, -0.5f, 0.0f});
  floor.AddComponent<ts::BoxCollider>().SetSize({FloorWidth(n), 1.0f});
  for (int i = 0; i < n; ++i) {
    ts::GameObject& box = engine->CreateObject("Box" + std::to_string(i));
    const ts::Vec2 at = BoxPlace(i);
    box.SetPosition({at.x, at.y, 0.0f});
    box.AddComponent<ts::RigidBody>();
    box.AddComponent<ts::BoxCollider>();
  }
  physics.Sync();
  return engine;
}

void StackEngine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ts::ComponentRegistry registry;
  ts::RegisterPhysicsComponents(registry);
  for (auto _ : state) {
    state.PauseTiming();
    // Box2D's bodies are built before the clock starts, as the bodies of the Box2D run are.
    auto engine = EngineStack(registry, n);
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) engine->RunFrame(kStep);  // one physics step per frame
    state.PauseTiming();
    engine->Shutdown();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps * n);
}

// The end of a world of n boxes (a scene change): the engine shut down and freed.
void Teardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ts::ComponentRegistry registry;
  ts::RegisterPhysicsComponents(registry);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = EngineStack(registry, n);
    // One step first: Box2D's broad phase searches its list of proxies moved since the last step
    // for each one destroyed, a cost of Box2D's that a world which has stepped barely pays.
    engine->RunFrame(kStep);
    state.ResumeTiming();
    engine->Shutdown();
    engine.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void StackBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2BodyDef floorDef;
    floorDef.position.Set(FloorWidth(n) * 0.5f - 5.0f, -0.5f);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(FloorWidth(n) * 0.5f, 0.5f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0.4f;
    world->CreateBody(&floorDef)->CreateFixture(&floorFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1.0f;
    boxFixture.friction = 0.4f;
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.angularDamping = 0.05f;  // the RigidBody default
      const ts::Vec2 at = BoxPlace(i);
      def.position.Set(at.x, at.y);
      world->CreateBody(&def)->CreateFixture(&boxFixture);
    }
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) world->Step(kStep, 8, 3);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps * n);
}

constexpr int kRepetitions = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The console output as usual, then for each size the median of the engine's CPU time over Box2D's
// over every repetition, with the lowest and highest ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        seconds_[run.run_name.str()][run.repetition_index] = run.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int n : kSizes) {
      const auto& engine = seconds_["StackEngine/" + std::to_string(n)];
      const auto& box2d = seconds_["StackBox2D/" + std::to_string(n)];
      std::vector<double> ratios;
      for (const auto& [rep, t] : engine)
        if (auto it = box2d.find(rep); it != box2d.end() && it->second > 0.0)
          ratios.push_back(t / it->second);
      if (ratios.empty()) continue;
      const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
      std::printf(
          "StackEngine/%d / StackBox2D/%d: median %.2f over %zu repetitions (spread %.2f to "
          "%.2f)\n",
          n, n, Median(ratios), ratios.size(), *lo, *hi);
    }
  }

 private:
  std::map<std::string, std::map<std::int64_t, double>> seconds_;
};

// Adds a default flag unless the command line gives that flag itself.
void DefaultFlag(std::vector<char*>& args, const char* name, const char* flag) {
  for (char* a : args)
    if (std::strncmp(a, name, std::strlen(name)) == 0) return;
  args.push_back(const_cast<char*>(flag));
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : kSizes) {
    benchmark::RegisterBenchmark("StackEngine", StackEngine)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StackBox2D", StackBox2D)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Teardown", Teardown)->Arg(n)->Unit(benchmark::kMillisecond);
  }
  std::vector<char*> args(argv, argv + argc);
  static const std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
  DefaultFlag(args, "--benchmark_repetitions", repetitions.c_str());
  DefaultFlag(args, "--benchmark_enable_random_interleaving",
              "--benchmark_enable_random_interleaving=true");
  DefaultFlag(args, "--benchmark_report_aggregates_only",
              "--benchmark_report_aggregates_only=false");
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
