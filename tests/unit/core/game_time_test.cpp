// A paused game time: objects that keep time run on, the others hold still in every respect
// (calls, tasks, delayed calls), physics does not step, and a change holds from a frame's start.
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

// A recorder that pauses the game time in its per-frame step of a chosen frame.
struct Pauser : Component {
  std::uint64_t pauseIn = 0;
  std::uint64_t resumeIn = 0;
  static void Describe(TypeBuilder<Pauser>&) {}
  void OnFrame() override {
    const std::uint64_t f = GetEngine().FrameCount();
    if (f == pauseIn) GetEngine().SetGameTimePaused(true);
    if (f == resumeIn) GetEngine().SetGameTimePaused(false);
  }
};

struct Sleeper : Component {
  std::vector<std::string> log;
  static void Describe(TypeBuilder<Sleeper>& t) { t.Operation("Ring", &Sleeper::Ring); }
  void Ring() { log.push_back("ring@" + std::to_string(GetEngine().FrameCount())); }
  Task Nap(float seconds) {
    co_await WaitSeconds{seconds};
    log.push_back("woke@" + std::to_string(GetEngine().FrameCount()));
  }
  Task Ticks() {
    for (;;) {
      log.push_back("tick@" + std::to_string(GetEngine().FrameCount()));
      co_await NextFrame{};
    }
  }
};

void Reg(ComponentRegistry& r) {
  RegisterRecorder(r);
  r.Add<Pauser>("Pauser");
  r.Add<Sleeper>("Sleeper");
}

TEST(GameTime, APauseFreezesWhatDoesNotKeepTimeFromTheNextFrameAndStopsPhysics) {
  Journal().clear();
  TestWorld w(Reg);
  GameObject& keeper = w.E().CreateObject("Keeper");
  keeper.SetKeepsTimeWhilePaused(true);
  GameObject& below = w.E().CreateObject("Below", &keeper);  // keeps time through its parent
  below.AddComponent<Recorder>().label = "k";
  auto& pauser = keeper.AddComponent<Pauser>();
  pauser.pauseIn = 1;
  pauser.resumeIn = 3;
  w.E().CreateObject("Plain").AddComponent<Recorder>().label = "p";
  Journal().clear();
  w.Frames(5, 0.02f);
  // Paused in frame 1's per-frame step: frames 2 and 3 are paused (the resume in frame 3 holds
  // from frame 4).
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{
                "k.start@1", "p.start@1", "k.step@1", "p.step@1", "k.frame@1", "p.frame@1",
                "k.frame@2",                                       // no physics step at all
                "k.frame@3",                                       //
                "k.step@4", "p.step@4", "k.frame@4", "p.frame@4",  // as before
                "k.step@5", "p.step@5", "k.frame@5", "p.frame@5"}));
}

TEST(GameTime, FrozenTasksAndDelayedCallsWaitOutThePauseAndKeepersGoOn) {
  TestWorld w(Reg);
  GameObject& keeper = w.E().CreateObject("Keeper");
  keeper.SetKeepsTimeWhilePaused(true);
  auto& kept = keeper.AddComponent<Sleeper>();
  auto& frozen = w.E().CreateObject("Plain").AddComponent<Sleeper>();
  w.Frames(1, 0.1f);  // game time 0.1
  for (Sleeper* s : {&kept, &frozen}) {
    s->StartTask(s->Nap(0.25f));  // due at 0.35: frame 4 unpaused
    s->Invoke("Ring", 0.25f);
  }
  frozen.StartTask(frozen.Ticks());
  w.E().SetGameTimePaused(true);  // between frames: holds from frame 2
  w.Frames(3, 0.1f);              // frames 2 to 4 paused
  w.E().SetGameTimePaused(false);
  w.Frames(4, 0.1f);  // frames 5 to 8
  EXPECT_EQ(kept.log, (std::vector<std::string>{"woke@4", "ring@4"}));
  // The frozen ones count unpaused time only: due three unpaused frames later, in frame 7, in
  // the frame's order (tasks in their start order, then delayed calls).
  EXPECT_EQ(frozen.log, (std::vector<std::string>{"tick@1", "tick@5", "tick@6", "woke@7", "tick@7",
                                                  "ring@7", "tick@8"}));
}

}  // namespace
}  // namespace ts::testing
