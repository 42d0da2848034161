// The pick-and-drop controller and the next-block displays on the shipped common stage scene.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/blocks/Block.h"
#include "game/blocks/CountCollisionBlock.h"
#include "game/blocks/NextBlock.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

using game::AppUtil;
using game::TouchInfo;

// The look of a preview whose release would drop the block. The tests compare all four channels
// exactly, so the alpha counts as well as the hue.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 0.4f};
// The look of a preview whose release would be refused; it is also less transparent than the white
// one.
constexpr Color kRed{1.0f, 0.2f, 0.2f, 0.6f};

// Places of the obstacle stage (world units).
constexpr Vec2 kFree{0.0f, 3.0f};        // nothing near
constexpr Vec2 kPlaced{-1.5f, -2.2f};    // a block resting on the platform
constexpr Vec2 kBalloon{1.5f, 0.5f};     // a balloon in the air
constexpr Vec2 kPillar{2.5f, -1.2f};     // an untagged pillar standing on the platform
// A square held here has its foot at y 0.0, which is 1.7 above the placed block's top at -1.7, and
// it is 3 units to the left of the balloon.
constexpr Vec2 kClearSpot{-1.5f, 0.5f};  // open air above the placed block

// The stage holds one obstacle of each kind the probe must tell apart: a block and a balloon,
// which refuse a drop, and an untagged structure, which does not. The tests find them by the names
// given here.
std::vector<Placed> ObstacleStage() {
  return {WidePlatform(),
          FailRegion(),
          {"Blocks/Square", "Placed", kPlaced, ""},
          {"Stage/Balloon", "Balloon", kBalloon, ""},
          {"Stage/Pillar", "Pillar", kPillar, ""}};
}
// Three blocks with three different sprites.
std::vector<Placed> ThreeBlocks() {
  // Different sprites let a comparison tell which block a preview or display shows. The square
  // must stay first, because several tests reckon with its half height of 0.5.
  return {BlockOf("Square", "00_Square"), BlockOf("SmallSquare", "01_SmallSquare"),
          BlockOf("Triangle", "02_Triangle")};
}

// Moves the finger a little over `at` and back, so that the probe has been stepped over the spot
// and a dragging step reads the count the physics reported.
void Settle(PlayWorld& p, Vec2 at) {
  // Two moves are needed because the overlap count comes from the physics: the first frame steps
  // the probe at the spot, and the second reads what that step reported. The 0.02 is small enough
  // to leave the obstacles under the probe the same.
  p.MoveTo(at + Vec2{0.02f, 0.0f});
  p.MoveTo(at);
}

// ---- Refusal ----

struct ObstacleCase {
  const char* name;
  Vec2 over;
  // Whether a release at `over` is refused; the expected colour and the expected drop both follow
  // from it.
  bool refuses;
  friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }
};

class DropOverObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(DropOverObstacle, PreviewColourAndReleaseFollowWhatTheProbeOverlaps) {
  const ObstacleCase& c = GetParam();
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();

  // The touch starts in open air, so the white look belongs to the new preview and not to the
  // obstacle that it reaches later.
  p.Down(kFree);
  ASSERT_TRUE(p.PreviewShown());
  EXPECT_EQ(p.PreviewColor(), kWhite) << "a new preview starts white";
  p.DragTo(kFree, c.over);
  Settle(p, c.over);
  EXPECT_EQ(p.PreviewColor(), c.refuses ? kRed : kWhite);

  GameObject* preview = p.Preview();
  // Taken before the release, so that the next touch can show when the preview is really
  // destroyed: the release only hides it, and the touch after that replaces it.
  const Ref<GameObject> released(*preview);
  p.Up(c.over);
  EXPECT_FALSE(preview->ActiveSelf()) << "the preview is hidden on every release";
  EXPECT_FALSE(p.Probe()->ActiveInHierarchy());

  if (c.refuses) {
    EXPECT_EQ(p.Data().DropIndex, 0);
    // Gives a late drop time to show; the index is then checked a second time.
    p.Frames(10);
    EXPECT_FALSE(p.Block(0).ActiveSelf()) << "no block falls";
    EXPECT_EQ(p.Data().DropIndex, 0);

    // The next touch builds a fresh preview of the same block.
    p.Down(kFree);
    EXPECT_EQ(released.Get(), nullptr) << "the earlier preview is destroyed";
    // Exactly one tree: the hidden preview must not pile up beside its successor.
    ASSERT_EQ(p.PreviewTrees().size(), 1u);
    EXPECT_TRUE(p.PreviewShown());
    EXPECT_EQ(p.SpriteOf(*p.Preview()), p.SpriteOf(p.Block(0)));
    EXPECT_EQ(p.PreviewColor(), kWhite);
  } else {
    EXPECT_EQ(p.Data().DropIndex, 1);
    EXPECT_TRUE(p.Block(0).ActiveSelf());
    // Compared exactly in the frame of the release, before the block has begun to fall. Over the
    // pillar too, the block starts at the aim and is not moved out of the way.
    EXPECT_EQ(p.Block(0).Position(), p.DropPointOf(c.over));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DropOverObstacle,
                         ::testing::Values(ObstacleCase{"PlacedBlock", kPlaced, true},
                                           ObstacleCase{"Balloon", kBalloon, true},
                                           ObstacleCase{"UntaggedStructure", kPillar, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickAndDrop, ABlockDroppedEarlierRefusesThePreviewUntilItIsDraggedOffAgain) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  // Only 0.6 above the place of rest, and with its left edge at x -0.5, clear of the placed block,
  // which ends at -1.
  p.DropAt({0.0f, -1.6f});
  p.Frames(60);
  // Aims at the place where the block really came to rest, not at a computed one.
  const Vec2 onIt = p.Block(0).Position().XY();
  ASSERT_NEAR(onIt.y, -2.2f, 0.05f) << "the first block rests on the platform";

  p.Down(kFree);
  p.DragTo(kFree, onIt);
  Settle(p, onIt);
  EXPECT_EQ(p.PreviewColor(), kRed);
  // The same touch goes on: the refusal must be lifted by leaving the block, without a new preview
  // being built.
  p.DragTo(onIt, kClearSpot);
  Settle(p, kClearSpot);
  EXPECT_EQ(p.PreviewColor(), kWhite);
  p.Up(kClearSpot);
  EXPECT_EQ(p.Data().DropIndex, 2);
  EXPECT_TRUE(p.Block(1).ActiveSelf());
  EXPECT_FALSE(p.PreviewShown());
}

TEST(PickAndDrop, ADroppedBlockStartsAtTheReleasePointMovingDown) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  GameObject& block = p.Block(0);
  const float rotation = block.Rotation();
  p.Down(kFree);
  p.DragTo(kFree, kClearSpot);
  p.Up(kClearSpot);
  ASSERT_TRUE(block.ActiveSelf());
  EXPECT_EQ(block.Position(), p.DropPointOf(kClearSpot));
  // The exact value shows that no physics step has acted on the block yet: the release itself
  // gives it this speed, and gravity adds to it only from the next frame.
  EXPECT_EQ(p.BodyOf(block).Velocity(), (Vec2{0.0f, -1.0f}));
  EXPECT_EQ(block.Rotation(), rotation);

  p.Frame();
  EXPECT_LT(p.BodyOf(block).Velocity().y, -1.0f)
      << "it falls on from one unit a second, not from rest";
  EXPECT_LT(block.Position().y, p.DropPointOf(kClearSpot).y);
}

// A release in the frame right after the touch start finds the count the physics has reported
// so far: zero when no physics step has run since the probe was built.
struct QuickReleaseCase {
  const char* name;
  // The time handed to the physics in the frame of the release, and the only thing that differs
  // between the cases.
  float releaseFrame;  // the release frame's length; a step is due at 0.02 s
  bool drops;
  friend void PrintTo(const QuickReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class QuickRelease : public ::testing::TestWithParam<QuickReleaseCase> {};

TEST_P(QuickRelease, OverAPlacedBlockDropsOnlyBeforeAnyPhysicsStep) {
  const QuickReleaseCase& c = GetParam();
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();  // whole steps only: no physics time is left over
  p.Down(kPlaced);
  // After 0.005 s no step is due, the count is still 0 and the block drops although it is over the
  // placed one. After a whole step the probe has met that block, and the drop is refused.
  p.Up(kPlaced, c.releaseFrame);
  EXPECT_EQ(p.Data().DropIndex, c.drops ? 1 : 0);
  EXPECT_EQ(p.Block(0).ActiveSelf(), c.drops);
  EXPECT_FALSE(p.PreviewShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickRelease,
                         ::testing::Values(QuickReleaseCase{"BeforeAnyPhysicsStep", 0.005f, true},
                                           QuickReleaseCase{"AfterOnePhysicsStep", kStepFrame,
                                                            false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Touches that do not release ----

TEST(PickAndDrop, AFingerHeldStillKeepsThePreviewInPlaceUntilItIsLifted) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  p.Down(kFree);
  p.DragTo(kFree, kClearSpot);
  // Kept as a value, since the preview's own position would follow any drift that the loop is
  // meant to find.
  const Vec3 at = p.Preview()->Position();
  for (int i = 0; i < 30; ++i) {
    p.Frame();
    // A frame without a touch event must read as a resting finger; otherwise the loop would be
    // testing some other touch state.
    ASSERT_EQ(AppUtil::GetTouch(), TouchInfo::Stationary);
    EXPECT_EQ(p.Preview()->Position(), at);
    EXPECT_TRUE(p.PreviewShown());
  }
  EXPECT_EQ(p.Data().DropIndex, 0);
  p.Up(kClearSpot);
  EXPECT_EQ(p.Data().DropIndex, 1);
  EXPECT_EQ(p.Block(0).Position(), p.DropPointOf(kClearSpot));
}

TEST(PickAndDrop, ACancelledTouchHidesThePreviewAtOnceAndDropsNothing) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  p.Down(kFree);
  p.DragTo(kFree, kClearSpot);
  p.Cancel(kClearSpot);
  ASSERT_EQ(AppUtil::GetTouch(), TouchInfo::Canceled);
  EXPECT_FALSE(p.PreviewShown()) << "no ghost of the touch stays";
  EXPECT_FALSE(p.Probe()->ActiveInHierarchy());
  // Shows that the cancelled touch neither brings the preview back nor drops the block later.
  p.Frames(30);
  EXPECT_FALSE(p.PreviewShown());
  EXPECT_EQ(p.Data().DropIndex, 0);
  EXPECT_FALSE(p.Block(0).ActiveSelf());

  // The next touch start builds a new one.
  const Ref<GameObject> cancelled(*p.Preview());
  // The hidden preview still exists until this touch, which is why a Ref to it could be taken just
  // before.
  p.Down(kFree);
  EXPECT_EQ(cancelled.Get(), nullptr);
  ASSERT_EQ(p.PreviewTrees().size(), 1u);
  EXPECT_TRUE(p.PreviewShown());
  EXPECT_EQ(p.Preview()->Position(), p.DropPointOf(kFree));
  p.Up(kFree);
  EXPECT_EQ(p.Data().DropIndex, 1);
}

TEST(PickAndDrop, TheEndPhaseWhileTheFingerIsDownLeavesThePreviewAndDropsNothing) {
  PlayWorld p({WidePlatform(), FailRegion()}, ThreeBlocks());
  p.StartPlay();
  p.DropAt({4.5f, -4.0f});  // beyond the platform: into the fail region
  // The finger goes down while the first block is still falling, so the stage ends in the middle
  // of a touch.
  p.Down(kFree);
  // Repeats the same point to keep the finger down without moving the preview, until the end phase
  // arrives or 100 frames have passed.
  for (int i = 0; i < 100 && p.Phase() != game::PlayFlow::STATE::RESULT; ++i) p.MoveTo(kFree);
  ASSERT_EQ(p.Phase(), game::PlayFlow::STATE::RESULT);
  const Vec3 at = p.Preview()->Position();
  p.DragTo(kFree, kClearSpot);
  p.Up(kClearSpot);
  EXPECT_TRUE(p.PreviewShown()) << "the controller stopped at once";
  EXPECT_EQ(p.Preview()->Position(), at);
  // The one drop counted is the block that fell into the water; the release after the end adds
  // none.
  EXPECT_EQ(p.Data().DropIndex, 1);
  EXPECT_FALSE(p.Block(1).ActiveSelf());
}

// ---- What the preview shows ----

// The preview's parts besides the probe, by name.
GameObject* PreviewPart(PlayWorld& p, const char* name) {
  // Null when there is no preview, so callers may ask at any time, even after the last block is
  // out.
  return p.Preview() ? p.Preview()->FindChild(name) : nullptr;
}
bool MarkShown(PlayWorld& p) {
  GameObject* mark = PreviewPart(p, "RefusedMark");
  // A missing mark counts as not shown. The state in the hierarchy is asked for because a hidden
  // preview hides the mark with it, whatever the mark's own flag says.
  return mark && mark->ActiveInHierarchy();
}

class StillPress : public ::testing::TestWithParam<ObstacleCase> {};

// A finger put down and held still: the look turns with the first physics step after the press
// (one step a frame here) and tells what the release then does.
TEST_P(StillPress, ShowsWhatTheReleaseWillDoFromTheFirstPhysicsStep) {
  const ObstacleCase& c = GetParam();
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  p.Down(c.over);
  // White even over a placed block: the probe is built in this frame, and its overlaps are known
  // only after a physics step.
  EXPECT_EQ(p.PreviewColor(), kWhite) << "the probe has not been stepped yet";
  EXPECT_FALSE(MarkShown(p));
  p.Frame();  // the first step after the press; the finger rests
  ASSERT_EQ(AppUtil::GetTouch(), TouchInfo::Stationary);
  EXPECT_EQ(p.PreviewColor(), c.refuses ? kRed : kWhite);
  EXPECT_EQ(MarkShown(p), c.refuses) << "a refusal carries its mark, not only a colour";
  p.Frames(10);
  EXPECT_EQ(p.PreviewColor(), c.refuses ? kRed : kWhite) << "and keeps it while the finger rests";
  p.Up(c.over);
  // The release must agree with the look: white drops the block, red with the mark does not.
  EXPECT_EQ(p.Data().DropIndex, c.refuses ? 0 : 1);
  EXPECT_EQ(p.Block(0).ActiveSelf(), !c.refuses);
}

INSTANTIATE_TEST_SUITE_P(Cases, StillPress,
                         ::testing::Values(ObstacleCase{"over_a_placed_block", kPlaced, true},
                                           ObstacleCase{"over_a_balloon", kBalloon, true},
                                           ObstacleCase{"over_a_pillar", kPillar, false},
                                           ObstacleCase{"in_open_air", kFree, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickAndDrop, ThePreviewIsDrawnAboveBlocksAndBalloonsWithAGuideDownToWhatItWouldLandOn) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  p.Down(kClearSpot);  // above the placed block, whose top is at y -1.7
  p.Frame();
  const int preview = p.Preview()->GetComponent<SpriteRenderer>()->sortingOrder;
  for (const char* name : {"Placed", "Balloon"})
    EXPECT_GT(preview, p.Named(name).GetComponent<SpriteRenderer>()->sortingOrder) << name;
  GameObject* guide = PreviewPart(p, "AimGuide");
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->ActiveInHierarchy());
  // Measures the guide as drawn. It hangs down from its own position, and its length is the
  // sprite's height times its own scale and the scale of the preview, its parent. Being a lambda,
  // it can measure again after the preview has moved.
  const auto guideEnds = [&] {
    const float top = guide->Position().y;
    const float length = guide->GetComponent<SpriteRenderer>()->GetSprite()->WorldSize().y *
                         guide->LocalScale().y * p.Preview()->LocalScale().y;
    return std::pair{top, top - length};
  };
  auto [top, bottom] = guideEnds();
  // For the square held at y 0.5 the guide starts at 0.0; it ends at -1.7, the placed block's top.
  EXPECT_NEAR(top, kClearSpot.y - 0.5f, 1e-3f) << "from the preview's lower edge";
  EXPECT_NEAR(bottom, kPlaced.y + 0.5f, 0.02f) << "to the top of the block below";
  EXPECT_GT(preview, guide->GetComponent<SpriteRenderer>()->sortingOrder) << "behind the preview";

  // The preview's centre is past the platform's end at x 3, though its left edge reaches back to
  // 2.9. An end at the screen's bottom therefore means that the guide follows the centre and
  // ignores this overhang of 0.1.
  const Vec2 besidePlatform{3.4f, 0.5f};  // nothing below but the water
  p.MoveTo(besidePlatform);
  std::tie(top, bottom) = guideEnds();
  EXPECT_NEAR(bottom, p.Cam().VisibleWorldRect().y, 0.02f)
      << "over nothing solid: to the screen's bottom";
  p.Up(besidePlatform);
  // The pointer is still good here, because a release hides the preview with its parts and leaves
  // the destruction to the next touch.
  EXPECT_FALSE(guide->ActiveInHierarchy()) << "hidden with the preview";
}

// ---- Feedback of a drop ----

TEST(DropFeedback, AFirstTouchSoundsOnceAndTheWaterSplashes) {
  PlayWorld p({WidePlatform(), FailRegion()}, ThreeBlocks());
  p.StartPlay();
  p.DropAt({0.0f, -1.0f});
  p.Frames(60);
  const std::vector<std::uint64_t> landed = p.PlayedFrames("LAND_SE");
  EXPECT_EQ(landed.size(), 1u) << "one landing, however long it rests";
  EXPECT_TRUE(p.PlayedFrames("SPLASH_SE").empty());
  // This sound plays at the start of a touch that builds a preview. Its count is kept so that the
  // second drop can be shown to add exactly one.
  const std::size_t scheduled = p.PlayedFrames("TAP_ITEM_DOWN_SE").size();

  p.DropAt({4.5f, -4.0f});  // beyond the platform's end: into the water
  // Stops in the frame of the splash, so the picture is looked up while it is fresh; 60 frames are
  // the limit.
  for (int i = 0; i < 60 && p.PlayedFrames("SPLASH_SE").empty(); ++i) p.Frame();
  ASSERT_EQ(p.PlayedFrames("SPLASH_SE").size(), 1u);
  GameObject* splash = p.E().FindObject("Splash");
  ASSERT_NE(splash, nullptr) << "a splash picture at the water line";
  EXPECT_NEAR(splash->Position().x, 4.5f, 0.3f);
  p.Frames(30);
  // The splash is switched off and not destroyed, which is what makes reading it through this
  // pointer valid; a landing puff, by contrast, is destroyed.
  EXPECT_FALSE(splash->ActiveSelf()) << "gone after a moment";
  EXPECT_EQ(p.PlayedFrames("SPLASH_SE").size(), 1u);
  EXPECT_EQ(p.PlayedFrames("LAND_SE").size(), 1u) << "the water is no landing";
  EXPECT_EQ(p.PlayedFrames("TAP_ITEM_DOWN_SE").size(), scheduled + 1)
      << "the named effects play as before";
  EXPECT_TRUE(p.Data().isDead);
}

TEST(DropFeedback, TheLandingIsLouderForAHarderImpact) {
  // The volume rises with the impact speed between two bounds: it is above zero even at speed 0,
  // and it is 1 for a very hard impact.
  EXPECT_LT(game::Block::LandingVolume(0.5f), game::Block::LandingVolume(4.0f));
  EXPECT_LT(game::Block::LandingVolume(4.0f), game::Block::LandingVolume(8.0f));
  EXPECT_GT(game::Block::LandingVolume(0.0f), 0.0f) << "a soft touch is still heard";
  EXPECT_FLOAT_EQ(game::Block::LandingVolume(50.0f), 1.0f);
}

// ---- Overlap counting ----

TEST(PickAndDrop, AnObstacleCountsOnceAndIsForgottenWhenOneOfItsCollidersLeaves) {
  // One static object tagged "Block" with two colliders side by side (x -1.1 to -0.1 and 0.1
  // to 1.1).
  const std::string twin = R"(, "tag": "Block", "components": [
      {"type": "BoxCollider", "offset": [-0.6, 0]}, {"type": "BoxCollider", "offset": [0.6, 0]}])";
  // The twin has no RigidBody, so it hangs where it is placed, and its tag makes it an obstacle.
  // The gap of 0.2 between its colliders is narrower than the probe, which can therefore touch
  // both at once.
  PlayWorld p({WidePlatform(), FailRegion(), {"", "Twin", {0.0f, 0.0f}, twin}}, ThreeBlocks());
  p.StartPlay();
  p.Down(kFree);
  p.DragTo(kFree, {0.0f, 0.0f});
  Settle(p, {0.0f, 0.0f});
  auto& counter = *p.Probe()->GetComponent<game::CountCollisionBlock>();
  // At x 0 the probe spans -0.47 to 0.47 and meets the left collider (up to -0.1) and the right
  // one (from 0.1). The count goes by object, so two contacts make 1.
  EXPECT_EQ(counter.GetColCount(), 1) << "over both colliders, the object counts once";
  EXPECT_EQ(p.PreviewColor(), kRed);

  const Vec2 leftOnly{-0.75f, 0.0f};  // the probe (x -1.22 to -0.28) leaves the right collider only
  p.MoveTo(leftOnly);
  Settle(p, leftOnly);
  // The probe still lies over the left collider here. The exit from the right one takes the whole
  // object out of the count, so a count of 0 does not mean that nothing is overlapped.
  EXPECT_EQ(counter.GetColCount(), 0) << "one leaving collider removes its object";
  EXPECT_EQ(p.PreviewColor(), kWhite);
  p.Up(leftOnly);
  EXPECT_EQ(p.Data().DropIndex, 1) << "the release follows the count";
}

// ---- The preview's make-up ----

TEST(PickAndDrop, ThePreviewCarriesOnlyTheBlocksSpriteScaleAndProbeAndFollowsTheFinger) {
  PlayWorld p(ObstacleStage(), ThreeBlocks());
  p.StartPlay();
  p.Down(kFree);
  GameObject& preview = *p.Preview();
  GameObject& probe = *p.Probe();
  EXPECT_EQ(preview.Position(), p.DropPointOf(kFree))
      << "under the finger in the frame of the touch";
  EXPECT_EQ(p.SpriteOf(preview), p.SpriteOf(p.Block(0)));
  EXPECT_EQ(preview.Tag(), "Untagged");
  EXPECT_EQ(probe.Tag(), "Untagged");
  EXPECT_TRUE(probe.GetComponent<Collider>()->IsTrigger());
  EXPECT_TRUE(p.BodyOf(probe).IsKinematic());
  EXPECT_NE(probe.GetComponent<game::CountCollisionBlock>(), nullptr);
  EXPECT_EQ(preview.GetComponent<game::Block>(), nullptr)
      << "no other component of the block is copied";
  EXPECT_FALSE(p.Block(0).ActiveSelf()) << "the block itself stays in the list, inactive";
  // Compares the whole list with the current frame's number: the sound played once, in the frame
  // of the touch, and not before.
  EXPECT_EQ(p.PlayedFrames("TAP_ITEM_DOWN_SE"), std::vector<std::uint64_t>{p.FrameNo()});

  // Each position is checked right after its move, so the preview, the probe and the controller
  // must follow in the same frame, with no lag.
  for (Vec2 at : {Vec2{-1.0f, 2.0f}, Vec2{0.5f, 1.25f}}) {
    p.MoveTo(at);
    EXPECT_EQ(preview.Position(), p.DropPointOf(at));
    EXPECT_EQ(probe.Position(), p.DropPointOf(at));
    EXPECT_EQ(p.ControllerObject().Position(), p.DropPointOf(at));
  }
}

TEST(PickAndDrop, TheProbeOfAScaledBlockKeepsTheBlocksOwnOverlapShape) {
  // A half-size square: its overlap shape is 0.47 units wide in the world.
  PlayWorld p(ObstacleStage(), {BlockOf("Square", "00_HalfSquare", R"(, "scale": [0.5, 0.5])")});
  p.StartPlay();
  p.Down(kFree);
  GameObject& original = *p.Block(0).FindChild("PredicateCollider");
  EXPECT_EQ(p.Preview()->LocalScale(), p.Block(0).LocalScale());
  // Compares world scales and not local ones, because the two shapes hang under different parents.
  EXPECT_EQ(p.Probe()->LossyScale(), original.LossyScale())
      << "the probe's world size should be the block's own overlap shape (its "
         "\"PredicateCollider\" under the "
         "block); this probe carries the block's scale twice, so previews overlap blocks unseen";

  // Beside the placed block (x -2 to -1), overlapping it by 0.085 with the half-size outline.
  const Vec2 edge{-0.85f, -2.2f};
  // The spot is chosen so that the probe's size decides. A shape 0.47 wide reaches left to -0.85 -
  // 0.235 = -1.085 and overlaps the placed block, which ends at x -1; one half as wide would stop
  // at -0.9675 and miss it.
  p.DragTo(kFree, edge);
  Settle(p, edge);
  EXPECT_EQ(p.PreviewColor(), kRed);
  p.Up(edge);
  EXPECT_EQ(p.Data().DropIndex, 0) << "a preview overlapping a placed block refuses the drop";
}

// ---- The displays ----

// ---- The aim above a phone's fingertip ----

struct LiftCase {
  const char* name;
  Platform platform;
  bool switchOn;
  // What the preview and the dropped block must both be raised by; 0 means that the aim is right
  // at the finger.
  float lift;  // world units above the finger
  friend void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }
};

class AimLift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(AimLift, ThePreviewAndTheDropSitAboveAPhonesFingerUnlessSwitchedOff) {
  const LiftCase& c = GetParam();
  PlayOptions options;
  options.platform = c.platform;
  options.aimAboveFinger = c.switchOn;
  PlayWorld p({WidePlatform(), FailRegion()}, ThreeBlocks(), options);
  p.StartPlay();
  const Vec2 finger{-1.0f, 0.5f};
  // The expected aim is the finger's own drop point plus the lift, so only the height differs
  // between the platforms.
  const Vec3 aim = p.DropPointOf(finger) + Vec3{0.0f, c.lift, 0.0f};
  p.Down(finger);
  ASSERT_TRUE(p.PreviewShown());
  EXPECT_NEAR(p.Preview()->Position().y, aim.y, 1e-4f);
  p.DragTo(finger, finger + Vec2{0.5f, 0.0f});
  // Coming back to the first point shows that the lift is added to the finger's position afresh
  // each time and does not build up over a drag.
  p.MoveTo(finger);
  EXPECT_NEAR(p.Preview()->Position().y, aim.y, 1e-4f) << "the lift follows the drag";
  EXPECT_NEAR(p.Preview()->Position().x, aim.x, 1e-4f);
  p.Up(finger);
  ASSERT_EQ(p.Data().DropIndex, 1);
  EXPECT_NEAR(p.Block(0).Position().y, aim.y, 1e-4f) << "the block drops where the aim was";
  EXPECT_NEAR(p.Block(0).Position().x, aim.x, 1e-4f);
}

// The lift needs both a phone and the switch: Android with the switch off and Linux with it on
// each expect 0.
INSTANTIATE_TEST_SUITE_P(
    Platforms, AimLift,
    ::testing::Values(LiftCase{"AndroidSwitchOn", Platform::Android, true, 1.7f},
                      LiftCase{"AndroidSwitchOff", Platform::Android, false, 0.0f},
                      LiftCase{"LinuxTouchModeWithAMouse", Platform::Linux, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NextBlockDisplays, FollowTheDropsAndStayEmptyPastTheEndOfTheList) {
  PlayWorld p({WidePlatform(), FailRegion()}, ThreeBlocks());
  p.StartPlay();
  // The path of the picture a display shows at this moment, or "(none)" when it is empty, which is
  // the form the expected pairs below use.
  auto shown = [&](const char* display) {
    return SpritePath(p.Named(display)
                          .FindChild("BlockParent/Sprite")
                          ->GetComponent<SpriteRenderer>()
                          ->GetSprite());
  };
  auto blockSprite = [&](int i) { return SpritePath(p.SpriteOf(p.Block(i))); };
  // MyNum is how far a display looks ahead of the next block to drop: it shows block DropIndex +
  // MyNum, and nothing once that sum reaches the length of the list.
  ASSERT_EQ(p.Named("NextBlock").GetComponent<game::NextBlock>()->MyNum, 0);
  ASSERT_EQ(p.Named("NextBlock2").GetComponent<game::NextBlock>()->MyNum, 1);

  EXPECT_EQ(shown("NextBlock"), blockSprite(0));
  EXPECT_EQ(shown("NextBlock2"), blockSprite(1));

  std::vector<std::uint64_t> touchStarts;
  // Two units apart, so that no preview touches a block dropped earlier and none of the three
  // drops is refused.
  const std::vector<Vec2> spots{{-2.0f, -1.5f}, {0.0f, -1.5f}, {2.0f, -1.5f}};
  // The pairs expected after drops 1, 2 and 3. After drop 2, for example, the first display shows
  // block 2 + 0 = 2, while the second would need block 3 of a list that ends at 2 and is empty.
  const std::vector<std::pair<std::string, std::string>> after{
      {blockSprite(1), blockSprite(2)}, {blockSprite(2), "(none)"}, {"(none)", "(none)"}};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    p.Down(kFree);
    // Noted right after the touch, while the frame number is still that of the press, for the
    // comparison with the sound's frames at the end.
    touchStarts.push_back(p.FrameNo());
    p.DragTo(kFree, spots[i]);
    p.Up(spots[i]);
    ASSERT_EQ(p.Data().DropIndex, static_cast<int>(i) + 1);
    // The displays are read one frame after the release, when they have taken up the new index.
    p.Frame();
    EXPECT_EQ(shown("NextBlock"), after[i].first) << "after drop " << i + 1;
    EXPECT_EQ(shown("NextBlock2"), after[i].second) << "after drop " << i + 1;
  }

  // Every block is out: a touch builds no preview and plays nothing.
  p.Down(kFree);
  EXPECT_FALSE(p.PreviewShown());
  p.Up(kFree);
  EXPECT_EQ(p.Data().DropIndex, 3);
  // Three touches and three sounds: the fourth touch, which had no block left to show, must have
  // added none.
  EXPECT_EQ(p.PlayedFrames("TAP_ITEM_DOWN_SE"), touchStarts);
}

}  // namespace
}  // namespace ts::testing
