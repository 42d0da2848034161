// The overlay's two actions on the saved progress, where they land, and the one save controller
// of the whole run that they act on.
#include "tests/scenario/debug/DebugWorld.h"

namespace ts::testing {
namespace {

using game::LocalSaveData;
using game::ResetSaveData;
using game::SaveDataCtrl;
using game::StageAllOpen;

using DebugActions = SaveTest;

// The members stand in the order and spelling in which a save writes them, so the result can both
// seed a save file and be compared with one byte for byte. `statuses` is pasted in as a JSON
// array, brackets included.
std::string RecordWith(const std::string& statuses) {
  return R"({"isInit":true,"playTime":0,"lastStageTime":0,"latestClearStageIndex":0,"BlockStatuses":)" +
         statuses + "}";
}

TEST_F(DebugActions, OpenAllStagesLivesInMemoryUntilTheNextSave) {
  const std::string saved = SaveFileWith(RecordWith("[0,2,2,1,0]"));
  WriteFile(saved);
  {
    // The fixture has already configured the store, so this world neither configures nor resets
    // it. Closing the block ends the world first and leaves the store's map for EndProgram to
    // write.
    DebugGame g;
    g.Load("Select");
    g.Frames(1);
    SaveDataCtrl* ctrl = SaveDataCtrl::instance();
    g.One<StageAllOpen>().Excute();
    EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{1, 1, 1, 1, 1}))
        << "cleared ones and slot 0 too";
    EXPECT_EQ(*FileBytes(), saved) << "nothing written";
    // The action only asks for the scene. The load happens in the next frame, which is why the
    // record and the file could be checked before it.
    g.Frames(1);
    EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Home"})
        << "lands on the first scene of the list";
    EXPECT_EQ(SaveDataCtrl::instance(), ctrl) << "the scene load does not bring a new controller";
    EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(g.All<game::DebugMenu>().size(), 1u);
  }
  EndProgram();  // the end-of-program save writes the store's map, not the record in memory
  EXPECT_EQ(*FileBytes(), saved);
  DebugGame again;
  again.Load("Home");
  EXPECT_EQ(again.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 2, 1, 0}))
      << "the earlier progress is back";
}

TEST_F(DebugActions, OpenAllStagesReachesTheFileWithTheNextSave) {
  WriteFile(SaveFileWith(RecordWith("[0,2,1,0,0]")));
  DebugGame g;
  g.Load("Select");
  g.Frames(1);
  g.One<StageAllOpen>().Excute();
  g.Frames(1);
  SaveDataCtrl::instance()->Excute_Save();  // a stage clear
  // Restart drops the store's map without writing it, so the five open stages read below can only
  // come from the file that Excute_Save wrote.
  Restart();
  DebugGame again;
  again.Load("Home");
  EXPECT_EQ(again.Record().BlockStatuses, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
}

TEST_F(DebugActions, ResetProgressLeavesTheFirstStageOpenAlsoInTheFile) {
  // The second entry shows that a reset empties the whole store. If it only replaced "save",
  // "other" would still be in the file below.
  WriteFile(game::EncodeSaveFile({{"other", "x"}, {"save", RecordWith("[0,2,2,2,1]")}}));
  DebugGame g;
  g.Load("Select");
  g.Frames(1);
  // Unlike opening all stages, the reset writes at once: record and file are both checked before
  // another frame runs.
  g.One<ResetSaveData>().Excute();
  const std::vector<std::int32_t> fresh{0, 1, 0, 0, 0};
  EXPECT_EQ(g.Record().BlockStatuses, fresh);
  EXPECT_EQ(*FileBytes(), SaveFileWith(RecordWith("[0,1,0,0,0]")))
      << "only the fresh first-run record";
  g.Frames(1);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Home"});
  EXPECT_EQ(g.Record().BlockStatuses, fresh);
  Restart();
  DebugGame again;
  again.Load("Home");
  EXPECT_EQ(again.Record().BlockStatuses, fresh);
}

TEST_F(DebugActions, WithoutATitleInTheSceneListTheActionsStayWhereTheyAre) {
  for (const char* list : {R"([])", R"([""])"}) {
    SCOPED_TRACE(list);
    DebugGame g(RunKind::Debug, list);
    g.Load("Select");
    g.Frames(1);
    // Created anew in each pass and after the first frame, so the count of 2 is one line from each
    // of the two actions for this list alone.
    LogCapture log;
    g.One<StageAllOpen>().Excute();
    g.One<ResetSaveData>().Excute();
    g.Frames(1);
    EXPECT_EQ(log.Count("info: Debug: no title scene in the scene list; no scene is loaded"), 2);
    EXPECT_EQ(g.SceneNames(), (std::vector<std::string>{"Select", "Debug"}));
    Restart();
  }
}

TEST_F(DebugActions, OneSaveControllerServesTheWholeRun) {
  LogCapture log;
  DebugGame g(RunKind::Plain);
  g.Load("Home");
  g.Frames(1);
  SaveDataCtrl* ctrl = SaveDataCtrl::instance();
  // This value exists only in the controller's memory. A controller created by one of the loads
  // below would find no save file and start again from zero, so 42 seconds at the end proves that
  // the record itself was carried along.
  g.Record().playTime = game::TimeSpan::FromSeconds(42);  // a failed attempt's play, not yet saved
  for (const char* screen : {"Select", "Home", "Select"}) {
    g.Load(screen);
    g.Frames(1);
    EXPECT_EQ(g.All<SaveDataCtrl>().size(), 1u) << screen;
    EXPECT_EQ(SaveDataCtrl::instance(), ctrl) << screen;
  }
  EXPECT_EQ(g.Record().playTime, game::TimeSpan::FromSeconds(42));
  // The capture starts before the world is built, so it covers the initialisation at the first
  // load. Another controller initialising itself would add a second line.
  EXPECT_EQ(log.Count("info: playTime : 00:00:00"), 1) << "the first run is initialised once";
  EXPECT_FALSE(FileBytes());
}

}  // namespace
}  // namespace ts::testing
