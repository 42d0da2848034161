/*
 * Exercises game objects through a real engine: lifetime and weak references, lookups, placement
 * through parents, placement watches, scene loads and copies. Most tests act between frames, where
 * calls such as Destroy and LoadScene show their effect at once, and run frames only for what is
 * put off to a frame's end. Tests that read the Recorder's journal clear it first, because it is
 * shared between tests.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

// Destroying the parent takes the child and its component with it: references and lookups stop
// finding all three before any frame has run.
TEST(Objects, DestroyedObjectIsDeadAtOnceForRefsAndLookups) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  GameObject& o = w.E().CreateObject("Doomed");
  GameObject& child = w.E().CreateObject("Child", &o);
  auto& rec = child.AddComponent<Recorder>();
  Ref<GameObject> ref(o);
  Ref<Recorder> cref(rec);
  w.E().Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(w.E().FindObject("Doomed"), nullptr);
  EXPECT_EQ(w.E().FindComponent<Recorder>(), nullptr);
  w.Frames(1);  // freed at the end of the frame; the ref still reads none, never freed memory
  EXPECT_EQ(ref.Get(), nullptr);
  // The new object may be given the memory of the freed one; the old reference must still read
  // none and not pick up the newcomer.
  GameObject& reused = w.E().CreateObject("New");
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_NE(Ref<GameObject>(reused).Get(), nullptr);
  // Dying at once and being freed later are two steps, but the component hears of its destruction
  // only once.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.destroy"), 1);
}

TEST(Objects, LookupsSeeOnlyActiveObjects) {
  TestWorld w(RegisterRecorder);
  GameObject& a = w.E().CreateObject("A");
  a.SetTag("Block");
  GameObject& b = w.E().CreateObject("B", &a);
  w.E().CreateObject("C", &b);
  EXPECT_EQ(w.E().FindWithTag("Block"), &a);
  // The path is relative to the object it is asked of, one name for each level.
  EXPECT_EQ(a.FindChild("B/C")->Name(), "C");
  EXPECT_EQ(a.FindChild("B/X"), nullptr);
  // Only A is switched off, yet C, two levels below, can no longer be found. B keeps its own flag
  // and is inactive only through its parent.
  a.SetActive(false);
  EXPECT_EQ(w.E().FindObject("C"), nullptr);
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveSelf());
}

TEST(Objects, TransformsComposeThroughParents) {
  TestWorld w;
  GameObject& p = w.E().CreateObject("P");
  p.SetLocalPosition({2, 1, 0});
  p.SetLocalRotation(90);
  p.SetLocalScale({2, 2, 1});
  GameObject& c = w.E().CreateObject("C", &p);
  c.SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then the move: (1, 0) doubled is (2, 0), turned by 90
  // degrees it is (0, 2), and moved by (2, 1) it is (2, 3).
  EXPECT_NEAR(c.Position().x, 2.0f, 1e-5);
  EXPECT_NEAR(c.Position().y, 3.0f, 1e-5);
  c.SetPosition({0, 0, 0});
  EXPECT_NEAR(c.Position().x, 0.0f, 1e-5);
  EXPECT_NEAR(c.Position().y, 0.0f, 1e-5);
  // Reparenting keeps the world placement by default.
  c.SetParent(nullptr);
  // Without a parent, local and world values are the same, so the parent's rotation of 90 and
  // scale of 2 now show in the object's own values.
  EXPECT_NEAR(c.LocalPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(c.Rotation(), 90.0f, 1e-5);
  EXPECT_NEAR(c.LocalScale().x, 2.0f, 1e-5);
}

// Counts the placement changes it is told of.
struct CountingWatch final : PlacementWatch {
  void PlacementChanged() override { ++told; }
  int told = 0;
};

// A watch that moves its own object needs no word of it, but every other watch at or below the
// object must still hear, whichever object it sits on; a move with no mover tells everyone.
TEST(Objects, WorldPlacementByAWatchStillTellsTheOtherWatches) {
  struct Case {
    bool moverWatches, otherOnObject, otherOnChild;
    int moverTold, otherTold;
  };
  // The mover is spared only when no other watch is concerned. In the second and third rows
  // another watch has to hear, and the mover is then told as well. In the last row the mover is
  // not attached and no mover is passed.
  const Case cases[] = {
      {true, false, false, 0, 0},
      {true, true, false, 1, 1},
      {true, false, true, 1, 1},
      {false, true, false, 0, 1},
  };
  for (const Case& k : cases) {
    TestWorld w;
    GameObject& o = w.E().CreateObject("O");
    GameObject& child = w.E().CreateObject("Child", &o);
    CountingWatch mover, other;
    if (k.moverWatches) o.AddPlacementWatch(mover);
    if (k.otherOnObject) o.AddPlacementWatch(other);
    if (k.otherOnChild) child.AddPlacementWatch(other);
    // The child's version must rise in every row, including the first, where no watch is told
    // anything.
    const std::uint64_t version = child.PlacementVersion();
    o.SetWorldPlacement({3, 4}, 30, k.moverWatches ? &mover : nullptr);
    EXPECT_EQ(mover.told, k.moverTold);
    EXPECT_EQ(other.told, k.otherTold);
    EXPECT_EQ(o.Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(o.Rotation(), 30.0f);
    EXPECT_GT(child.PlacementVersion(), version) << "the child moved with it";
    // The watches are declared after the world and so are destroyed before it; they are detached
    // while they still exist.
    if (k.moverWatches) o.RemovePlacementWatch(mover);
    if (k.otherOnObject) o.RemovePlacementWatch(other);
    if (k.otherOnChild) child.RemovePlacementWatch(other);
  }
}

TEST(Objects, SceneLoadAloneKeepsOnlyPersistentObjects) {
  TestWorld w(RegisterRecorder);
  w.Write("scenes/One.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
  w.Write("scenes/Two.json", R"({"objects": [{"name": "Fresh"}]})");
  w.E().LoadScene("One", LoadMode::Single);
  w.E().MarkPersistent(*w.E().FindObject("Keep"));
  // Without a mode the load replaces what is there, just as Single does; only the object marked
  // persistent survives it.
  w.E().LoadScene("Two");
  EXPECT_NE(w.E().FindObject("Keep"), nullptr);
  EXPECT_EQ(w.E().FindObject("Drop"), nullptr);
  EXPECT_EQ(w.E().ActiveSceneName(), "Two");
  // An additive load puts its scene after the present one and leaves the active scene as it was.
  w.E().LoadScene("One", LoadMode::Additive);
  EXPECT_EQ(w.E().SceneCount(), 2);
  EXPECT_EQ(w.E().SceneAt(1)->name, "One");
  EXPECT_EQ(w.E().ActiveSceneName(), "Two");
}

TEST(Objects, LoadAskedDuringFrameTakesEffectAtItsEnd) {
  Journal().clear();
  TestWorld w(RegisterRecorder);
  w.Write("scenes/Next.json",
          R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "label": "n"}]}]})");
  struct Loader : Component {
    static void Describe(TypeBuilder<Loader>&) {}
    void OnFrame() override {
      // The request is tied to frame 1, since one made in every frame would load the scene again
      // each time.
      if (GetEngine().FrameCount() == 1) GetEngine().LoadScene("Next");
    }
  };
  w.registry.Add<Loader>("Loader");
  w.E().CreateObject("L").AddComponent<Loader>();
  w.Frames(2);
  std::vector<std::string> n;
  // The journal is shared, so only entries labelled n are kept; rfind from position 0 is a test
  // for a prefix.
  for (auto& e : Journal())
    if (e.rfind("n.", 0) == 0) n.push_back(e);
  // The object is created at the end of frame 1 but starts, steps and gets its first per-frame
  // call in frame 2.
  EXPECT_EQ(n, (std::vector<std::string>{"n.create", "n.start@2", "n.step@2", "n.frame@2"}));
}

TEST(Objects, CopyKeepsWorldPlacementAndRemapsInnerReferences) {
  TestWorld w(RegisterRecorder);
  GameObject& parent = w.E().CreateObject("Parent");
  parent.SetLocalPosition({5, 0, 0});
  GameObject& orig = w.E().CreateObject("Orig", &parent);
  orig.SetLocalPosition({1, 2, 0});
  GameObject& inner = w.E().CreateObject("Inner", &orig);
  GameObject& outside = w.E().CreateObject("Outside");
  auto& r = orig.AddComponent<Recorder>();
  r.target = &inner;
  r.numbers = {1.5f, 2.5f};
  inner.AddComponent<Recorder>().target = &outside;
  GameObject& copy = w.E().Instantiate(orig);
  EXPECT_EQ(copy.Parent(), nullptr);
  // The copy has no parent, so it must hold the world position itself: 5 from the parent and 1 of
  // its own make 6.
  EXPECT_NEAR(copy.Position().x, 6.0f, 1e-5);
  auto* rc = copy.GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  // Inner lies within the copied tree, so the reference moves to the copy's own Inner. Outside
  // does not, so the inner copy goes on pointing to the original.
  EXPECT_EQ(rc->target.Get(), copy.FindChild("Inner"));
  EXPECT_EQ(rc->numbers, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(copy.FindChild("Inner")->GetComponent<Recorder>()->target.Get(), &outside);
}

}  // namespace
}  // namespace ts::testing
