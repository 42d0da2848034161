/*
 * Runs a test world frame by frame and compares what tasks and delayed calls logged with the frame
 * they logged it in. Clocked stamps each entry with the engine's frame count, so one string such
 * as "tick1@2" fixes both order and timing. Starter launches a task from inside a frame's own
 * step, while the other tests launch theirs between runs of frames. The delayed-call test reads
 * the journal instead, which is reached without a world and is therefore cleared before one is
 * built.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

struct Clocked : Component {
  std::vector<std::string> log;
  static void Describe(TypeBuilder<Clocked>&) {}
  void Note(const std::string& s) {
    log.push_back(s + "@" + std::to_string(GetEngine().FrameCount()));
  }
  Task CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Note("tick" + std::to_string(i));
      co_await NextFrame{};
    }
    Note("done");
  }
  Task Inner() {
    Note("inner-start");
    co_await NextFrame{};
    Note("inner-end");
  }
  Task Outer() {
    Note("outer-start");
    co_await Inner();
    Note("outer-end");
  }
  Task Sleep(float s) {
    co_await WaitSeconds{s};
    Note("woke");
  }
};

struct Starter : Component {
  Clocked* target = nullptr;
  static void Describe(TypeBuilder<Starter>&) {}
  void OnFrame() override {
    // The count is 1 in a single frame, so one task is started although OnFrame is called again in
    // later frames. target must be set before that frame runs.
    if (GetEngine().FrameCount() == 1) target->StartTask(target->CountFrames(2));
  }
};

void Reg(ComponentRegistry& r) {
  r.Add<Clocked>("Clocked");
  r.Add<Starter>("Starter");
}

TEST(Tasks, FirstStepRunsInsideStartLaterStepsOncePerFrameAfterFrameSteps) {
  TestWorld w(Reg);
  GameObject& o = w.E().CreateObject("O");
  auto& c = o.AddComponent<Clocked>();
  o.AddComponent<Starter>().target = &c;
  w.Frames(4);
  // Started in frame 1's per-frame step: not resumed again in frame 1's task slot.
  EXPECT_EQ(c.log, (std::vector<std::string>{"tick0@1", "tick1@2", "done@3"}));
}

TEST(Tasks, NestedTaskRunsAtOnceAndOuterGoesOnWhenItEnds) {
  TestWorld w(Reg);
  auto& c = w.E().CreateObject("O").AddComponent<Clocked>();
  w.Frames(1);
  // Outer runs on the spot up to Inner's wait, so both start entries carry frame 1, which has
  // already run. When Inner ends in frame 2, Outer goes on in that same frame.
  c.StartTask(c.Outer());
  w.Frames(2);
  EXPECT_EQ(c.log, (std::vector<std::string>{"outer-start@1", "inner-start@1", "inner-end@2",
                                             "outer-end@2"}));
}

TEST(Tasks, WaitSecondsResumesInFirstFrameThatReachesTheTime) {
  TestWorld w(Reg);
  auto& c = w.E().CreateObject("O").AddComponent<Clocked>();
  w.Frames(1, 0.1f);
  c.StartTask(c.Sleep(0.25f));
  // The task starts at 0.1 s and is due at 0.35 s: frames 2 and 3 reach 0.2 and 0.3, frame 4
  // reaches 0.4. The frames after that would show a second wake-up.
  w.Frames(5, 0.1f);
  EXPECT_EQ(c.log, std::vector<std::string>{"woke@4"});  // 0.1 + 0.3 >= 0.1 + 0.25
}

TEST(Tasks, EndWhenOwnerIsDeactivatedOrDestroyed) {
  TestWorld w(Reg);
  GameObject& a = w.E().CreateObject("A");
  auto& ca = a.AddComponent<Clocked>();
  GameObject& b = w.E().CreateObject("B");
  auto& cb = b.AddComponent<Clocked>();
  // No frame has run yet, but the first step runs inside StartTask. That gives the single log
  // entry the size checks below expect.
  ca.StartTask(ca.CountFrames(10));
  cb.StartTask(cb.CountFrames(10));
  EXPECT_EQ(w.E().RunningTaskCount(), 2);
  a.SetActive(false);
  w.E().Destroy(b);
  w.Frames(3);
  EXPECT_EQ(ca.log.size(), 1u);
  EXPECT_EQ(w.E().RunningTaskCount(), 0);
  a.SetActive(true);
  w.Frames(1);
  EXPECT_EQ(ca.log.size(), 1u);  // a deactivated task does not come back
}

TEST(DelayedCalls, RunOnceAfterTheTimeAndSurviveDeactivationButNotDestroy) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  GameObject& a = w.E().CreateObject("A");
  auto& ra = a.AddComponent<Recorder>();
  ra.label = "a";
  GameObject& b = w.E().CreateObject("B");
  auto& rb = b.AddComponent<Recorder>();
  rb.label = "b";
  ra.Invoke("Bump", 0.5f);
  rb.Invoke("Bump", 0.5f);
  a.SetActive(false);
  w.E().Destroy(b);
  // Five frames of 0.1 s reach the 0.5 s delay, and the other five would expose a repeated call.
  w.Frames(10, 0.1f);
  EXPECT_EQ(ra.counter, 1);
  std::vector<std::string> bumps;
  // Other journal entries are skipped, while a bump from the destroyed b would still be collected
  // and fail the comparison.
  for (auto& e : Journal())
    if (e.find(".bump") != std::string::npos) bumps.push_back(e);
  EXPECT_EQ(bumps, std::vector<std::string>{"a.bump@5"});
}

}  // namespace
}  // namespace ts::testing
