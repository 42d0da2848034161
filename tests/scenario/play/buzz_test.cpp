// The play's vibrations: a hard landing, a refused drop and an explosion each ask for one, a
// block set down gently does not, and the settings panel's switch turned off silences them all.
#include "game/core/Buzz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/physics/Collision.h"
#include "game/blocks/Block.h"
#include "game/blocks/BombBlockAction.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

// On the wide platform (top at y -2.7): a square resting at the left, an impact bomb at the right.
constexpr Vec2 kPlaced{-1.5f, -2.2f};
constexpr Vec2 kBomb{2.0f, -2.3f};

struct MomentCase {
  const char* name;
  std::function<void(PlayWorld&)> act;
  bool buzzes;  // with the switch on
  friend void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }
};

// Each act also checks that its moment really happened.
void Land(PlayWorld& p, Vec2 at) {
  const std::size_t before = p.PlayedFrames("LAND_SE").size();
  p.DropAt(at);
  p.Frames(60);
  EXPECT_EQ(p.PlayedFrames("LAND_SE").size(), before + 1) << "the block landed";
}

void Explode(PlayWorld& p) {
  GameObject& hitter = p.E().CreateObject("Hitter");
  hitter.SetTag("Block");
  Collision c;
  c.otherObject = &hitter;
  c.relativeVelocity = {0.0f, -20.0f};
  p.Named("Bomb").GetComponent<game::BombBlockAction>()->OnContactBegin(c);
  p.Frames(5);
  EXPECT_EQ(p.PlayedFrames("EXPLOSION1_SE").size(), 1u) << "the bomb went off";
}

const MomentCase kMoments[] = {
    {"HardLanding",
     [](PlayWorld& p) {
       Land(p, {0.5f, 1.0f});
     },
     true},
    // The block's foot 0.1 above the platform: it meets it at under 2 units a second.
    {"GentleSettle",
     [](PlayWorld& p) {
       Land(p, {0.5f, -2.1f});
     },
     false},
    {"RefusedDrop",
     [](PlayWorld& p) {
       p.DropAt(kPlaced);
       p.Frames(5);
       EXPECT_EQ(p.Data().DropIndex, 0) << "the drop was refused";
     },
     true},
    {"Explosion", Explode, true},
};

class Moment : public ::testing::TestWithParam<std::tuple<MomentCase, bool>> {};

TEST_P(Moment, BuzzesOnlyWhenItShouldAndTheSwitchIsOn) {
  const auto& [c, switchOn] = GetParam();
  PlayWorld p({WidePlatform(),
               FailRegion(),
               {"Blocks/Square", "Placed", kPlaced, ""},
               {"Blocks/ImpactBomb", "Bomb", kBomb, ""}},
              {BlockOf("Square", "00_Square")});
  if (!switchOn) p.E().Module<AppServices>()->Settings().SetFloat(game::VIBRATION_KEY, 0.0f);
  p.StartPlay();
  p.Frames(30);  // the placed pieces' own first touches are no landings
  ASSERT_EQ(p.Vibrations(), 0);
  c.act(p);
  if (c.buzzes && switchOn)
    EXPECT_GE(p.Vibrations(), 1);
  else
    EXPECT_EQ(p.Vibrations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Moment,
                         ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_On" : "_Off");
                         });

TEST(Buzz, ALandingIsFeltOnlyFromARealFallAndLongerForAHarderOne) {
  EXPECT_EQ(game::Block::LandingBuzzMs(0.0f), 0);
  EXPECT_EQ(game::Block::LandingBuzzMs(1.8f), 0) << "a block let go right on the pile";
  EXPECT_GT(game::Block::LandingBuzzMs(2.2f), 0) << "a careful drop, as the solutions make";
  EXPECT_LT(game::Block::LandingBuzzMs(2.2f), game::Block::LandingBuzzMs(4.0f));
  EXPECT_LT(game::Block::LandingBuzzMs(4.0f), game::Block::LandingBuzzMs(8.0f));
  EXPECT_EQ(game::Block::LandingBuzzMs(8.0f), game::Block::LandingBuzzMs(50.0f));
}

}  // namespace
}  // namespace ts::testing
