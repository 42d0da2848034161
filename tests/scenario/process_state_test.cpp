// The reset of what the game keeps for the whole process, for a new run in the same process.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcessState.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/persistence/SaveStore.h"
#include "game/scenes/SceneChange.h"
#include "game/services/MetrixAnalytics.h"
#include "tests/scenario/GameWorld.h"

namespace ts::testing {
namespace {

using game::SaveStore;

TEST(GameProcessState, AResetLeavesWhatARunLeftAsAFreshProcessHasIt) {
  GameWorld w;
  w.Write("scenes/Run.json", R"({"objects": [
    {"name": "Kept", "components": [{"type": "ShareObject"}, {"type": "ShareData"}]},
    {"name": "Flow", "components": [{"type": "StageData"}]}]})");
  w.E().LoadScene("Run", LoadMode::Single);
  ASSERT_TRUE(game::ShareObject::HasInstance());
  ASSERT_TRUE(game::StageData::HasInstance());
  game::SceneChange::isLoading = true;
  game::MetrixAnalytics::isCount = true;
  game::MetrixAnalytics::stageTime = game::TimeSpan::FromSeconds(5);
  SaveStore::Get().SetText("k", "v");
  const auto file = SaveStore::Get().FilePath();
  ASSERT_EQ(file.parent_path(), w.saves.Path());

  game::ResetGameProcessState();

  // The objects live on, but nothing is registered any more (a persistent one included).
  EXPECT_FALSE(game::ShareObject::HasInstance());
  EXPECT_FALSE(game::ShareData::HasInstance());
  EXPECT_FALSE(game::StageData::HasInstance());
  EXPECT_FALSE(game::SceneChange::isLoading);
  EXPECT_FALSE(game::MetrixAnalytics::isCount);
  EXPECT_EQ(game::MetrixAnalytics::stageTime, game::TimeSpan{});
  EXPECT_FALSE(SaveStore::Get().Started());
  EXPECT_FALSE(std::filesystem::exists(file)) << "closed without saving";
  EXPECT_NE(SaveStore::Get().FilePath().parent_path(), w.saves.Path()) << "its place forgotten";
}

}  // namespace
}  // namespace ts::testing
