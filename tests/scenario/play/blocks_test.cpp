// Blocks in play: the moving and resting faces of a block, a lock block, balloons and the fail
// region, on the shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/blocks/Block.h"
#include "game/blocks/LandingPuff.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

// Frames of 1/64 s: exact in binary, so the summed moving time has no rounding.
constexpr float kFineFrame = 1.0f / 64.0f;

// The order matters: while the square moves, entry k is the face expected for the k-th second of
// each three-second cycle. The falling-block test uses the list only as a set to look a face up
// in.
const std::vector<std::string> kSquareUnbalanced{"png/Blocks/square_unbalanced_0",
                                                 "png/Blocks/square_unbalanced_1",
                                                 "png/Blocks/square_unbalanced_2"};
constexpr const char* kSquareCalm = "png/Blocks/square_calm";

// ---- Faces ----

struct FacesCase {
  const char* name;
  // A JSON fragment that starts with its own comma, because it is spliced into the object's
  // description behind members already written.
  std::string set;                      // extra members of the moving square
  // Its length is also the cycle's length in seconds, so it must match the sprite list the block
  // has once `set` is applied.
  std::vector<std::string> unbalanced;  // its unbalanced sprites
  friend void PrintTo(const FacesCase& c, std::ostream* os) { *os << c.name; }
};

class BlockFaces : public ::testing::TestWithParam<FacesCase> {};

// A kinematic square moved by hand: each frame it moves it shows entry
// floor((moving time mod n) / 1 s) of its unbalanced sprites, where the moving time sums every
// moving frame of its life; each frame its velocity is exactly zero it shows its calm sprite.
TEST_P(BlockFaces, MovingFramesCycleByTheLifelongMovingTimeAndRestShowsTheCalmFace) {
  const FacesCase& c = GetParam();
  // Nothing lies below the mover; being kinematic, it does not fall. The listed square is never
  // dropped, but it has a use: with an empty block list the settle countdown would start at
  // set-up.
  PlayWorld p({{"Blocks/Square", "Mover", {-2.0f, 3.0f}, c.set}}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  GameObject& mover = p.Named("Mover");
  RigidBody& body = p.BodyOf(mover);
  // The calm face before the first leg confirms that the count of moving frames may start at 0.
  ASSERT_EQ(SpritePath(p.SpriteOf(mover)), kSquareCalm);

  // One stretch of frames at a constant velocity. The leg at 1e-4 shows that there is no speed
  // threshold: a slide too slow to see still counts as moving and adds its 10 frames to the
  // cycle's time.
  struct Leg {
    Vec2 velocity;
    int frames;
  };
  // Moving for 1.5625 s, barely sliding, resting, then moving on past two more cycles' worth.
  const std::vector<Leg> legs{
      {{0.5f, 0.0f}, 100}, {{1e-4f, 0.0f}, 10}, {{0.0f, 0.0f}, 20}, {{-0.5f, 0.0f}, 150}};
  int movingFrames = 0;
  std::vector<std::string> seen;
  for (const Leg& leg : legs) {
    // Set once per leg and not renewed each frame, so the assertion in the loop also proves that
    // no step of the physics alters a kinematic body's velocity.
    body.SetVelocity(leg.velocity);
    for (int i = 0; i < leg.frames; ++i) {
      p.Frame(kFineFrame);
      const bool moving = body.Velocity().Length() != 0.0f;
      ASSERT_EQ(moving, leg.velocity.Length() != 0.0f) << "the physics kept the velocity set";
      std::string expected = kSquareCalm;
      if (moving) {
        // Counted before the face is worked out, since the frame being checked already belongs to
        // the moving time: the first moving frame has t = 1/64, not 0.
        ++movingFrames;
        const double t = movingFrames / 64.0;
        const auto n = static_cast<double>(c.unbalanced.size());
        // With three sprites, moving frame 63 gives t = 0.984 and entry 0, frame 64 gives exactly
        // 1 and entry 1, and frame 192 gives 3 mod 3 = 0, so entry 0 again. A rounded sum could
        // miss these edges by a frame.
        expected = c.unbalanced[static_cast<std::size_t>(std::floor(std::fmod(t, n)))];
      }
      ASSERT_EQ(SpritePath(p.SpriteOf(mover)), expected)
          << "after " << movingFrames << " moving frames, frame " << i << " of a leg at "
          << leg.velocity.x;
      // Runs of the same face are folded into one entry, so `seen` holds the changes of face and
      // not the frames.
      if (seen.empty() || seen.back() != expected) seen.push_back(expected);
    }
  }
  // The faces shown, in order: the rest in the middle does not send the cycle back to entry 0.
  if (c.unbalanced.size() == 3) {
    // The face changes at moving frames 64, 128, 192 and 256. The first two legs end at frame 110
    // (t = 1.72, entry 1), the rest adds nothing, and the last leg runs from 111 to 260 (t = 4.06,
    // entry 1), hence 1 on both sides of the calm face.
    const std::vector<std::string> order{
        kSquareUnbalanced[0], kSquareUnbalanced[1], kSquareCalm,         kSquareUnbalanced[1],
        kSquareUnbalanced[2], kSquareUnbalanced[0], kSquareUnbalanced[1]};
    EXPECT_EQ(seen, order);
  } else {
    // With one sprite n is 1, so t mod n stays below 1 and entry 0 is the only face the motion can
    // give.
    EXPECT_EQ(seen, (std::vector<std::string>{c.unbalanced[0], kSquareCalm, c.unbalanced[0]}));
  }
}

// The second case replaces the template's sprite list by a list of one, taking the middle sprite
// so that a block still using the template's list would show the wrong face in its first second.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockFaces,
    ::testing::Values(FacesCase{"ThreeUnbalancedSprites",
                                R"(, "set": {"RigidBody": {"isKinematic": true}})",
                                kSquareUnbalanced},
                      FacesCase{"OneUnbalancedSprite",
                                R"(, "set": {"RigidBody": {"isKinematic": true},
                                             "Block": {"UnbalanceSprite": ["png/Blocks/square_unbalanced_1"]}})",
                                {"png/Blocks/square_unbalanced_1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockFaces, AFallingBlockShowsTheCalmFaceExactlyWhenItsVelocityIsZero) {
  // The second listed block stays undropped, so the drop below is not the last one and starts no
  // settle countdown.
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  p.DropAt({0.0f, -1.0f});
  GameObject& block = p.Block(0);
  p.Frame();  // its first frame of activity
  int movingFrames = 0;
  bool rested = false;
  // Ends at the first frame with a velocity of exactly zero, so the calm face is checked in that
  // very frame. The 250 frames are only a limit for a block that never rests.
  for (int i = 0; i < 250 && !rested; ++i) {
    p.Frame();
    const bool moving = p.BodyOf(block).Velocity().Length() != 0.0f;
    const std::string face = SpritePath(p.SpriteOf(block));
    if (moving) {
      ++movingFrames;
      // Only membership is asked for here; which entry is due at which moment is covered by the
      // parameterised test.
      ASSERT_NE(std::find(kSquareUnbalanced.begin(), kSquareUnbalanced.end(), face),
                kSquareUnbalanced.end())
          << "a moving block at frame " << i << " shows " << face;
    } else {
      ASSERT_EQ(face, kSquareCalm) << "the frame its velocity became exactly zero";
      rested = true;
    }
  }
  // Guards against a run that passes without testing anything: a block at rest from the start
  // would never reach the check of the moving faces.
  EXPECT_GT(movingFrames, 10);
  EXPECT_TRUE(rested) << "the block came to rest on the platform";
}

// ---- Lock block ----

TEST(LockBlock, HangsWhereItWasReleasedAndCarriesTheBlocksDroppedOnIt) {
  // The lock is first in the list, so it is out before the squares. Both squares are released
  // clear of what hangs or rests below, as a drop over a block is refused: block 1 starts at y 2.0
  // and settles at 1.5, block 2 starts at 3.2 and settles at 2.5.
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("LockSquare", "00_Lock"), BlockOf("Square", "01_Square"),
               BlockOf("Square", "02_Square")});
  p.StartPlay();
  const Vec2 hang{1.0f, 0.5f};  // 3.2 units above the platform
  p.DropAt(hang);
  p.Frames(25);
  p.DropAt({1.0f, 2.0f});
  p.Frames(50);
  p.DropAt({1.0f, 3.2f});
  p.Frames(150);

  GameObject& lock = p.Block(0);
  // Compared exactly, while the squares get a tolerance of 0.05: even the two impacts may not
  // shift the lock by a rounding error.
  EXPECT_EQ(lock.Position(), p.DropPointOf(hang)) << "a lock block never moves";
  EXPECT_EQ(lock.Rotation(), 0.0f);
  for (int i : {1, 2}) {
    GameObject& b = p.Block(i);
    EXPECT_NEAR(b.Position().x, 1.0f, 0.05f) << "block " << i;
    EXPECT_NEAR(b.Position().y, 0.5f + static_cast<float>(i), 0.05f)
        << "block " << i << " rests on the lock";
    EXPECT_EQ(p.BodyOf(b).Velocity(), (Vec2{0.0f, 0.0f})) << "block " << i << " is at rest";
  }
  EXPECT_FALSE(p.Data().isDead);
}

// ---- Balloons ----

std::string BalloonJson(bool loose) {
  // Describes a balloon without a template, as a fragment that starts with its own comma. Only the
  // loose one gets a RigidBody; the other stays fixed in the air. The ContactLog records the frame
  // in which each contact begins, which the test compares with the frames of the sound.
  return R"(, "tag": "Balloon", "components": [
      {"type": "SpriteRenderer", "sprite": "png/Items/balloon"},)" +
         std::string(loose ? R"({"type": "RigidBody"},)" : "") + R"(
      {"type": "CircleCollider", "radius": 0.45, "bounciness": 0.6},
      {"type": "Balloon"}, {"type": "ContactLog"}])";
}

struct BalloonCase {
  const char* name;
  bool loose;     // a balloon with a body of its own, falling onto the platform
  bool dropOnIt;  // a block dropped onto it
  // The balloon's centre; the blocks are released relative to it.
  Vec2 at;
  friend void PrintTo(const BalloonCase& c, std::ostream* os) { *os << c.name; }
};

class BalloonSound : public ::testing::TestWithParam<BalloonCase> {};

TEST_P(BalloonSound, EveryNewContactPlaysTheBalloonSound) {
  const BalloonCase& c = GetParam();
  PlayWorld p({WidePlatform(), FailRegion(), {"", "Balloon", c.at, BalloonJson(c.loose)}},
              {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  if (c.dropOnIt) {
    // One block onto each shoulder of the balloon, a second apart.
    p.DropAt({c.at.x + 0.4f, c.at.y + 2.5f});
    // Proves that the release was accepted. A preview touching a balloon refuses the drop, so the
    // block starts 2.5 above the centre: its foot is then 2.0 above it, far beyond the radius of
    // 0.45.
    ASSERT_EQ(p.Data().DropIndex, 1);
    p.Frames(50);
    p.DropAt({c.at.x - 0.4f, c.at.y + 2.5f});
    ASSERT_EQ(p.Data().DropIndex, 2);
  }
  // Three seconds at 50 frames a second, which is shorter than the five-second settle countdown
  // that the second drop has started.
  p.Frames(150);
  const auto& begins = p.Named("Balloon").GetComponent<ContactLog>()->begins;
  // Needed before the comparison below, which two empty lists would also satisfy.
  EXPECT_GE(begins.size(), 2u) << "touched again";
  EXPECT_EQ(p.PlayedFrames("BALLOON_SE"), begins) << "one sound in the frame of each contact begun";
  EXPECT_TRUE(p.Named("Balloon").ActiveSelf()) << "the balloon stays";
}

// The fixed balloon's lower edge is at y -1.95, 0.75 above the platform, so its contacts come from
// the blocks alone. The loose one has no block dropped on it and must bounce on the platform to be
// touched twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalloonSound,
    ::testing::Values(BalloonCase{"BlockDroppedOnAFixedBalloon", false, true, {0.0f, -1.5f}},
                      BalloonCase{"LooseBalloonOnTheFixedPlatform", true, false, {2.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Fail region ----

class FailRegionIgnores : public ::testing::TestWithParam<std::string> {};

TEST_P(FailRegionIgnores, AnObjectWithAnotherTagFallsThroughWithNoEffect) {
  const std::string tag = GetParam();
  // Beyond the platform's right edge (x 3), above the water (y -6.5 to -5.3).
  PlayWorld p({WidePlatform(),
               FailRegion(),
               {"",
                "Faller",
                {4.5f, -4.0f},
                R"(, "tag": ")" + tag +
                    R"(", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}])"}},
              {BlockOf("Square", "00_Square")});
  p.StartPlay();
  p.Frames(100);
  GameObject& faller = p.Named("Faller");
  // The region ends at y -6.5, so a centre below -7 has passed right through it.
  EXPECT_LT(faller.Position().y, -7.0f) << "it fell through the fail region";
  EXPECT_TRUE(faller.ActiveSelf());
  EXPECT_FALSE(p.Data().isDead);
  EXPECT_EQ(p.Phase(), game::PlayFlow::STATE::PLAY);
}

// The lower-case "block" shows that the tag is matched with its case. The tags double as test
// names, so a new one may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tags, FailRegionIgnores, ::testing::Values("Balloon", "block", "Untagged"),
                         [](const auto& info) { return info.param; });

TEST(FailRegion, ThePreviewInsideItNeverFailsTheStage) {
  PlayWorld p({WidePlatform(), FailRegion()}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  // Both points lie beyond the platform's end at x 3, and y -5.9 is the middle of the region (-6.5
  // to -5.3), so the preview is dragged straight down into it.
  const Vec2 above{4.5f, 0.0f}, inWater{4.5f, -5.9f};
  p.Down(above);
  p.DragTo(above, inWater);
  // Shifts the finger by 0.05 in every other frame, so the touch keeps moving while the probe
  // stays inside the region for 20 frames.
  for (int i = 0; i < 20; ++i) p.MoveTo(inWater + Vec2{(i % 2) * 0.05f, 0.0f});
  // Without an active probe in the water the two checks below would prove nothing.
  EXPECT_TRUE(p.Probe()->ActiveInHierarchy());
  EXPECT_FALSE(p.Data().isDead);
  EXPECT_EQ(p.Phase(), game::PlayFlow::STATE::PLAY);
}

TEST(FailRegion, ABlockEnteringItVanishesAndFailsTheStageInTheSameMoment) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  p.DropAt({4.5f, -4.0f});
  GameObject& block = p.Block(0);
  ASSERT_TRUE(block.ActiveSelf());
  // The Ref reads null once its object is destroyed, so it can tell a deactivated block from a
  // destroyed one, which a plain reference cannot.
  const Ref<GameObject> kept(block);
  int frames = 0;
  for (; frames < 100 && !p.Data().isDead; ++frames) {
    p.Frame();
    // Checked after every frame, so the flag and the block's disappearance may not be even one
    // frame apart.
    ASSERT_EQ(p.Data().isDead, !block.ActiveSelf()) << "frame " << frames;
  }
  ASSERT_TRUE(p.Data().isDead) << "the block reached the fail region";
  EXPECT_GT(block.Position().y, -6.5f) << "it vanished on entering, not below the region";
  // The end phase is published a little after the flag is set, so the phase is read only after
  // these frames.
  p.Frames(10);
  EXPECT_TRUE(p.Data().isDead) << "the flag stays set";
  EXPECT_EQ(kept.Get(), &block) << "deactivated, not destroyed";
  EXPECT_EQ(&p.Block(0), &block) << "and still in the block list";
  EXPECT_EQ(p.Phase(), game::PlayFlow::STATE::RESULT);
}

// ---- The dust of a landing ----

std::vector<GameObject*> Puffs(PlayWorld& p) {
  std::vector<GameObject*> out;
  // Destroyed puffs that are still listed are left out. The pointers are borrowed from the engine
  // and hold only as long as the puffs live; a caller that runs more frames needs a Ref.
  for (const auto& o : p.E().Objects())
    if (o->Name() == "LandingPuff" && !o->IsDestroyed()) out.push_back(o.get());
  return out;
}

TEST(LandingPuff, ALandingRaisesAPuffAtTheBlocksFootThatFadesAndLeavesNothingBehind) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  p.DropAt({0.0f, 1.0f});
  GameObject* seen = nullptr;
  Vec3 blockAt;
  for (int i = 0; i < 120 && !seen; ++i) {
    p.Frame();
    if (auto puffs = Puffs(p); !puffs.empty()) {
      seen = puffs.front();
      // Taken in the frame in which the puff appears, because the block may still move after the
      // impact.
      blockAt = p.Block(0).Position();
    }
  }
  ASSERT_NE(seen, nullptr) << "the landing raised no puff";
  const Ref<GameObject> puff(*seen);
  EXPECT_NEAR(puff->Position().x, blockAt.x, 1e-3f);
  EXPECT_NEAR(puff->Position().y, blockAt.y - 0.5f, 0.05f) << "at the block's foot";
  // 0.6 s at 50 frames a second, nearly twice the puff's life.
  p.Frames(30);
  EXPECT_EQ(puff.Get(), nullptr) << "gone after its third of a second";
  EXPECT_TRUE(Puffs(p).empty());
}

TEST(LandingPuff, AHarderImpactRaisesAWiderPuff) {
  PlayWorld p({WidePlatform(), FailRegion()}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  std::vector<float> widths;
  for (float strength : {0.2f, 1.0f}) {
    game::RaiseLandingPuff(p.Block(0), strength);
    // The last entry is the puff just raised, as new objects join the end of the list. No frame
    // runs between the two calls, so the first puff is still there and no fading has changed
    // either width.
    widths.push_back(Puffs(p).back()->LocalScale().x);
  }
  EXPECT_GT(widths[1], widths[0] * 1.3f);
}

}  // namespace
}  // namespace ts::testing
