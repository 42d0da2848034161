/*
 * Checks how a frame's working time is split into update, physics, drawing and loading.
 * BusyModule, or SlowScenes for loading, sleeps in one chosen part, and the "frame_work" trace
 * lines gathered by FrameWorkLines must show the time in that part's field. A second test reports
 * a long display wait and expects it to be taken out of the drawing time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/core/EngineModule.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

using namespace std::chrono_literals;

enum class Slot { Physics, Draw, Load, Update };

// Spends a few milliseconds in one slot of the frame; in drawing, it may also report a wait.
class BusyModule : public EngineModule {
 public:
  // waitMs is only reported to the engine, never slept, so a test can claim a long wait without
  // taking that long.
  BusyModule(Slot slot, double waitMs) : slot_(slot), waitMs_(waitMs) {}
  void PhysicsStep(Engine&, float) override { Spend(Slot::Physics); }
  void LateUpdate(Engine& engine) override {
    Spend(Slot::Update);
    // No Spend call is made for Slot::Load; that case gets its time from the sleep in
    // SlowScenes::BuildScene, which this request leads to.
    if (slot_ == Slot::Load) engine.LoadScene("Slow");  // loads at the end of this frame
  }
  void Draw(Engine& engine) override {
    Spend(Slot::Draw);
    if (waitMs_ > 0.0) engine.NoteFrameWait(waitMs_);
  }

 private:
  void Spend(Slot slot) const {
    // sleep_for blocks for at least the time given, which is what lets the test demand 3.0 ms as a
    // lower bound.
    if (slot == slot_) std::this_thread::sleep_for(3ms);
  }
  Slot slot_;
  double waitMs_;
};

// A scene source whose loads take a few milliseconds.
class SlowScenes : public SceneSource {
 public:
  std::vector<GameObject*> BuildScene(const std::string&) override {
    std::this_thread::sleep_for(3ms);
    return {};
  }
  // Every name is accepted, so the test needs no scene file.
  bool HasScene(const std::string&) const override { return true; }
};

std::vector<nlohmann::json> FrameWorkLines(Engine& e, const std::function<void()>& frames) {
  std::vector<nlohmann::json> lines;
  e.GetTrace().SetListener([&](const nlohmann::json& line) {
    if (line["event"] == "frame_work") lines.push_back(line);
  });
  frames();
  // The listener holds a reference to the local lines, so it is taken off before they go out of
  // scope.
  e.GetTrace().SetListener({});
  return lines;
}

TEST(FrameWork, EveryFrameTracesItsWorkByPart) {
  struct Case {
    Slot slot;
    const char* field;
  };
  const Case cases[] = {{Slot::Physics, "physics_ms"},
                        {Slot::Draw, "draw_ms"},
                        {Slot::Load, "load_ms"},
                        {Slot::Update, "update_ms"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A new world for each case starts the frame count afresh, so the lines are numbered 1 and 2
    // every time.
    TestWorld w;
    SlowScenes slow;
    w.E().AddModule(std::make_unique<BusyModule>(c.slot, 0.0));
    w.E().SetSceneSource(&slow);
    // The frame time of 0.02 s matters to the physics case, which needs a physics step in both
    // frames.
    const auto lines = FrameWorkLines(w.E(), [&] { w.Frames(2, 0.02f); });
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& l = lines[i];
      EXPECT_EQ(l["frame"], i + 1);
      const double parts = l["update_ms"].get<double>() + l["physics_ms"].get<double>() +
                           l["draw_ms"].get<double>() + l["load_ms"].get<double>();
      EXPECT_NEAR(l["ms"].get<double>(), parts, 0.01);
      EXPECT_GE(l[c.field].get<double>(), 3.0);
    }
  }
}

TEST(FrameWork, WaitsForTheDisplayAreLeftOut) {
  TestWorld w;
  w.E().AddModule(std::make_unique<BusyModule>(Slot::Draw, 1000.0));
  const auto lines = FrameWorkLines(w.E(), [&] { w.Frames(1); });
  ASSERT_EQ(lines.size(), 1u);
  // About 3 ms of drawing less a wait of 1000 ms would be some -997 ms; the result stops at zero.
  EXPECT_EQ(lines[0]["draw_ms"], 0.0) << "a wait longer than the drawing leaves none of it";
  EXPECT_DOUBLE_EQ(w.E().LastFrameWork().drawMs, 0.0);
  EXPECT_LT(lines[0]["ms"].get<double>(), 1000.0);
}

}  // namespace
}  // namespace ts::testing
