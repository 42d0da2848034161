/*
 * Runs a TestWorld a few frames at a time and compares the calls its components and modules
 * receive with an expected order. Recorder, OrderedModule and FrameJournal append lines such as
 * "a.frame@1" to one shared Journal, where the number is the frame count. The Journal outlives a
 * test, so the tests clear it before they build a world, and some clear it again once the objects
 * exist to leave out what creation wrote. The static_asserts check at compile time which per-frame
 * hooks are found in a class.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineModule.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

// Copies the entries that start with the prefix, in journal order. Searching backwards from
// position 0 can match at the start alone, so "a.step" does not pick up an entry that has it
// further in.
std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

TEST(Frame, FirstActivityThenStepsThenFrameInCreationOrder) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  auto& a = w.E().CreateObject("A").AddComponent<Recorder>();
  a.label = "a";
  auto& b = w.E().CreateObject("B").AddComponent<Recorder>();
  b.label = "b";
  Journal().clear();
  // A frame of 0.02 s holds exactly one physics step. The expected order shows that a frame makes
  // whole passes over the objects: all starts, then all steps, then all frames, rather than
  // finishing one object before the next.
  w.Frames(2, 0.02f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start@1", "b.start@1", "a.step@1", "b.step@1",
                                                 "a.frame@1", "b.frame@1", "a.step@2", "b.step@2",
                                                 "a.frame@2", "b.frame@2"}));
}

TEST(Frame, ComponentActivatedDuringFrameStartsNextFrame) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  GameObject& o = w.E().CreateObject("Late");
  // Switched off before the component is added, so the component is never active in frame 1 and
  // its start must wait.
  o.SetActive(false);
  o.AddComponent<Recorder>().label = "late";
  w.Frames(1);
  EXPECT_TRUE(Only("late.start").empty());
  o.SetActive(true);
  w.Frames(1);
  // The whole list is compared, so a second start would fail here as well as a start in the wrong
  // frame.
  EXPECT_EQ(Only("late.start"), std::vector<std::string>{"late.start@2"});
}

TEST(Frame, PhysicsStepsFollowAccumulatedTimeAndAreCapped) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  w.E().CreateObject("A").AddComponent<Recorder>().label = "a";
  w.Frames(3, 1.0f / 60.0f);  // 0.05 s: two steps of 0.02
  EXPECT_EQ(Only("a.step").size(), 2u);
  Journal().clear();
  // Uncapped, one second would be 50 steps of 0.02 s.
  w.Frames(1, 1.0f);  // a stall: at most five steps
  EXPECT_EQ(Only("a.step").size(), 5u);
}

// A module that journals its slot hooks under a label and a chosen order.
class OrderedModule : public EngineModule {
 public:
  OrderedModule(std::string label, ModuleOrder order) : label_(std::move(label)), order_(order) {}
  ModuleOrder Order() const override { return order_; }
  void BeginFrame(Engine&) override { Journal().push_back(label_ + ".begin"); }
  void Draw(Engine&) override { Journal().push_back(label_ + ".draw"); }

 private:
  std::string label_;
  ModuleOrder order_;
};

TEST(Frame, ModulesRunInTheirOrderWhateverTheOrderTheyWereAddedIn) {
  Journal().clear();
  TestWorld w;
  // Added backwards; two of one order keep the order they were added in.
  w.E().AddModule(std::make_unique<OrderedModule>("other", ModuleOrder::Other));
  w.E().AddModule(std::make_unique<OrderedModule>("ads", ModuleOrder::Services));
  w.E().AddModule(std::make_unique<OrderedModule>("stats", ModuleOrder::Services));
  w.E().AddModule(std::make_unique<OrderedModule>("ui", ModuleOrder::Render));
  w.E().AddModule(std::make_unique<OrderedModule>("input", ModuleOrder::Input));
  w.Frames(1);
  // BeginFrame and Draw both go through the modules in the same direction, so drawing is not the
  // reverse of beginning. "ads" stays ahead of "stats" because they share Services and "ads" was
  // added first.
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "input.begin", "ui.begin", "ads.begin", "stats.begin", "other.begin",
                           "input.draw", "ui.draw", "ads.draw", "stats.draw", "other.draw"}));
  EXPECT_NE(w.E().Module<OrderedModule>(), nullptr);
}

// Classes for the per-frame hooks the registry reads from a class.
struct NoHooks : Component {};
struct FrameOnly : Component {
  void OnFrame() override {}
};
struct StepAndStart : Component {
  void OnStart() override {}
  void OnPhysicsStep() override {}
};
// Declares no hook itself; the OnFrame it gets from its base must still count, or its frames would
// be skipped.
struct InheritsFrame : FrameOnly {};
class HiddenFrame : public Component {
  void OnFrame() override {}  // private: found, or counted as every hook; never missed
};

// The masks are compared whole, so a hook reported without need fails the build just as a missed
// one does. HiddenFrame is the exception: it may report more, so its frame bit alone is tested.
static_assert(FrameHooksOf<NoHooks>() == 0u);
static_assert(FrameHooksOf<FrameOnly>() == kHookFrame);
static_assert(FrameHooksOf<StepAndStart>() == (kHookStart | kHookPhysicsStep));
static_assert(FrameHooksOf<InheritsFrame>() == kHookFrame);
static_assert((FrameHooksOf<HiddenFrame>() & kHookFrame) != 0u);

// Journals its frames only; its class has no start or physics step of its own.
class FrameJournal : public Component {
 public:
  std::string label;
  void OnFrame() override {
    Journal().push_back(label + ".frame@" + std::to_string(GetEngine().FrameCount()));
  }
  static void Describe(TypeBuilder<FrameJournal>&) {}
};

TEST(Frame, EachLoopVisitsOnlyClassesWithItsHookInCreationOrder) {
  Journal().clear();
  TestWorld w([](ComponentRegistry& r) {
    RegisterRecorder(r);
    r.Add<FrameJournal>("FrameJournal");
  });
  w.E().CreateObject("A").AddComponent<Recorder>().label = "a";
  // Created between A and B but made active last, which tells creation order from activation
  // order: in frame 2 its entry comes between those of a and b.
  GameObject& late = w.E().CreateObject("F");
  late.SetActive(false);
  late.AddComponent<FrameJournal>().label = "f";
  w.E().CreateObject("B").AddComponent<Recorder>().label = "b";
  Journal().clear();
  w.Frames(1, 0.02f);
  late.SetActive(true);  // starts next frame: frames only from then on
  w.Frames(1, 0.02f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start@1", "b.start@1", "a.step@1", "b.step@1",
                                                 "a.frame@1", "b.frame@1", "a.step@2", "b.step@2",
                                                 "a.frame@2", "f.frame@2", "b.frame@2"}));
}

TEST(Frame, QuitCallsEveryComponentOnce) {
  Journal().clear();
  {
    TestWorld w(RegisterRecorder);
    w.E().CreateObject("A").AddComponent<Recorder>().label = "a";
    GameObject& off = w.E().CreateObject("Off");
    // This component is never active and so never starts, yet it must be told to quit like the
    // other.
    off.SetActive(false);
    off.AddComponent<Recorder>().label = "off";
    w.Frames(1);
    w.E().Shutdown();
    // A repeated Shutdown must not send the quit call again. The counts are read after the scope
    // has ended, so a call made while the world is destroyed would be counted too.
    w.E().Shutdown();
  }
  EXPECT_EQ(Only("a.quit").size(), 1u);
  EXPECT_EQ(Only("off.quit").size(), 1u);
}

}  // namespace
}  // namespace ts::testing
