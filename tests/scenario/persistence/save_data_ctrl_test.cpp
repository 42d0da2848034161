// SaveDataCtrl over the store: first run, save, delete, reset and the clear time.
#include <limits>

#include "engine/assets/SceneDump.h"
#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {
namespace {

using game::LocalSaveData;
using game::SaveDataCtrl;
using game::SaveStore;
using game::TimeSpan;

// The record as saved for the default list of four slots: slot 0 belongs to no stage, stage 1 is
// open (1), the others are locked (0). Tests compare whole files with it, so member order and
// spacing count.
const std::string kFirstRun =
    R"({"isInit":true,"playTime":0,"lastStageTime":0,"latestClearStageIndex":0,"BlockStatuses":[0,1,0,0]})";

using SaveDataTest = SaveTest;

TEST_F(SaveDataTest, FirstRunInitialisesTheRecordInMemoryOnly) {
  LogCapture log;
  SaveGame g;
  EXPECT_FALSE(SaveDataCtrl::HasInstance()) << "it does not register itself at creation";
  // Record() goes through instance(), which is what registers the controller; the check above must
  // therefore come first. The reference stays valid below because `g` lives to the end of the
  // test.
  const LocalSaveData& r = g.Record();
  EXPECT_TRUE(r.isInit);
  EXPECT_EQ(r.playTime, TimeSpan{});
  EXPECT_EQ(r.lastStageTime, TimeSpan{});
  EXPECT_EQ(r.latestClearStageIndex, 0);
  EXPECT_EQ(r.BlockStatuses, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"info: playTime : 00:00:00"});  // found without a warning
  EXPECT_FALSE(FileBytes());
  // Restart skips the store's closing write, so the second start finds no file either. From here
  // on Record() answers for the new world, even when called on `g`.
  Restart();
  SaveGame again;
  EXPECT_EQ(again.Record(), r) << "every start of an unsaved first run gives the same record";
}

TEST_F(SaveDataTest, SaveWritesTheRecordAsTheOneEntry) {
  SaveGame g;
  g.Ctrl().Excute_Save();
  EXPECT_EQ(*FileBytes(), SaveFileWith(kFirstRun));
}

// Saved values must survive a new process. The inner scope ends the first world before the
// restart; that world leaves the save store alone, because the fixture owns it.
TEST_F(SaveDataTest, TheNextStartReadsTheSavedProgress) {
  {
    SaveGame g;
    g.Record().BlockStatuses = {0, 2, 2, 1};
    g.Record().playTime = TimeSpan::FromSeconds(75);
    g.Record().latestClearStageIndex = 9;
    g.Ctrl().Excute_Save();
  }
  // Restart rather than EndProgram: without a closing write, the progress can only have reached
  // the file through Excute_Save.
  Restart();
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 2, 1}));
  EXPECT_EQ(g.Record().playTime, TimeSpan::FromSeconds(75));
  EXPECT_EQ(g.Record().latestClearStageIndex, 9);
  EXPECT_TRUE(log.Lines().empty()) << "no first-run initialisation";
}

TEST_F(SaveDataTest, ChangesReachOtherReadersOnlyThroughASave) {
  SaveGame g;
  g.Record().BlockStatuses[2] = 1;
  // The new controller takes its record from the store, not from the old controller, so the
  // unsaved 1 falls back to 0. Record() must be called afresh after each load, since the old
  // controller is gone with its scene.
  g.w.E().LoadScene("Save", LoadMode::Single);  // a scene change brings a new SaveDataCtrl
  EXPECT_EQ(g.Record().BlockStatuses[2], 0);
  g.Record().BlockStatuses[2] = 1;
  g.Ctrl().Excute_Save();
  g.w.E().LoadScene("Save", LoadMode::Single);
  EXPECT_EQ(g.Record().BlockStatuses[2], 1);
}

TEST_F(SaveDataTest, ResetLeavesOnlyAFreshFirstRunRecord) {
  // The file holds a foreign entry and real progress, so the byte comparison at the end shows that
  // a reset removes both.
  WriteFile(game::EncodeSaveFile(
      {{"other", "x"}, {"save", R"({"isInit":true,"playTime":5,"BlockStatuses":[0,2,2,2]})"}}));
  SaveGame g;
  LocalSaveData* before = &g.Record();
  g.Record().playTime = TimeSpan::FromSeconds(3);
  // Started after the first Record(), so the one line expected below comes from the reset's own
  // first-run initialisation.
  LogCapture log;
  g.Ctrl().Excute_Reset();
  EXPECT_EQ(&g.Record(), before);  // the same controller, its record replaced
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(g.Record().playTime, TimeSpan{});
  // No save is called here: the reset itself writes the file.
  EXPECT_EQ(*FileBytes(), SaveFileWith(kFirstRun));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"info: playTime : 00:00:00"});
}

TEST_F(SaveDataTest, DeleteThenSaveWritesTheOneEntryAgain) {
  const std::string file = game::EncodeSaveFile({{"other", "x"}, {"save", kFirstRun}});
  WriteFile(file);
  SaveGame g;
  g.Record().BlockStatuses[1] = 2;
  // Delete empties the store's map only. The file changes at the next write, and the controller's
  // record stays as it was.
  g.Ctrl().Excute_Delete();
  EXPECT_EQ(*FileBytes(), file) << "delete writes nothing";
  EXPECT_EQ(g.Record().BlockStatuses[1], 2) << "and keeps the record in memory";
  g.Ctrl().Excute_Save();
  // The save puts the record from memory back, so slot 1 keeps its 2 instead of returning to the
  // first-run 1. "other" went with the delete and does not come back.
  EXPECT_EQ(
      *FileBytes(),
      SaveFileWith(
          R"({"isInit":true,"playTime":0,"lastStageTime":0,"latestClearStageIndex":0,"BlockStatuses":[0,2,0,0]})"));
}

TEST_F(SaveDataTest, DeleteWithoutASaveEndsWithAnEmptyFile) {
  WriteFile(SaveFileWith(kFirstRun));
  {
    SaveGame g;
    g.Record().BlockStatuses[1] = 2;  // never saved: the map is what the end writes
    g.Ctrl().Excute_Delete();
  }
  // EndProgram is needed here: its Shutdown writes the emptied map over the old file, while
  // Restart would leave that file in place.
  EndProgram();
  EXPECT_EQ(*FileBytes(), kBom + R"({"keys":[],"values":[]})" + "\n");
}

TEST_F(SaveDataTest, ARecordNotInitialisedIsInitialisedAgain) {
  WriteFile(SaveFileWith(
      R"({"isInit":false,"playTime":99,"latestClearStageIndex":4,"BlockStatuses":[2,2,2]})"));
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(g.Record().playTime, TimeSpan{});
  EXPECT_EQ(g.Record().latestClearStageIndex, 0);
  // Its clears are not thrown away unseen: a warning, and the file kept as for a damaged save.
  const auto aside = std::filesystem::path(File().string() + ".damaged-1");
  // The order counts: the warning about the old record comes before the line of the first-run
  // initialisation. The world is built after the capture starts so that both are caught.
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "warning: save file " + File().string() +
                    " cannot be used (its \"save\" record: isInit is false, yet it records "
                    "clears); starting as a first run, the file is kept as " +
                    aside.string(),
                "info: playTime : 00:00:00"}));
  EXPECT_TRUE(std::filesystem::exists(aside));
}

// The counterpart of the test above: a status of 1 means open, not cleared, so this record holds
// no clears to lose and no warning is due.
TEST_F(SaveDataTest, ARecordNotInitialisedWithoutClearsIsInitialisedQuietly) {
  WriteFile(SaveFileWith(R"({"isInit":false,"BlockStatuses":[0,1,1]})"));
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"info: playTime : 00:00:00"});
}

// One stored record against one stage list. `what` also becomes the test's name, and `statuses` is
// the list expected after loading.
struct StoredCase {
  const char* what;
  const char* stageList;
  const char* stored;  // null: no save file
  std::vector<std::int32_t> statuses;
};

// SaveTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StoredStatuses : public SaveTest, public ::testing::WithParamInterface<StoredCase> {};

// A list saved while the game had fewer stages grows to the stage list: new stages locked, the
// first of them open when the last old one was cleared. A longer list keeps its length.
TEST_P(StoredStatuses, GrowToTheStageListAndNeverShrink) {
  // The file has to be in place before the world is made, because loading the scene creates the
  // controller that reads it.
  if (GetParam().stored) WriteFile(SaveFileWith(GetParam().stored));
  SaveGame g(GetParam().stageList);
  EXPECT_EQ(g.Record().BlockStatuses, GetParam().statuses);
}

// The length to reach counts every entry of the stage list, the empty slot 0 included. [0,2]
// against four entries ends in 2, so slot 2 opens and slot 3 stays locked: {0,2,1,0}. [0,2,1]
// against five ends in 1, so two zeros are added. With no list at all, stage 1 opens if there is a
// slot 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, StoredStatuses,
    ::testing::Values(StoredCase{"shorter, its last stage cleared: the first new one opens",
                                 R"(["", "S1", "S2", "S3"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2]})",
                                 {0, 2, 1, 0}},
                      StoredCase{"shorter, its last stage open: the new ones stay locked",
                                 R"(["", "S1", "S2", "S3", "S4"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2,1]})",
                                 {0, 2, 1, 0, 0}},
                      StoredCase{"shorter, its last stage locked: the new ones stay locked",
                                 R"(["", "S1", "S2", "S3", "S4", "S5"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2,1,0]})",
                                 {0, 2, 1, 0, 0, 0}},
                      StoredCase{"shorter, every old stage cleared",
                                 R"(["", "S1", "S2", "S3", "S4", "S5"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2,2,2]})",
                                 {0, 2, 2, 2, 1, 0}},
                      StoredCase{"as long as the stage list",
                                 R"(["", "S1", "S2"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2,2]})",
                                 {0, 2, 2}},
                      StoredCase{"longer than the stage list",
                                 R"(["", "S1"])",
                                 R"({"isInit":true,"BlockStatuses":[0,2,2,1,0]})",
                                 {0, 2, 2, 1, 0}},
                      StoredCase{"absent: grows from nothing and opens stage 1",
                                 R"(["", "S1", "S2"])",
                                 R"({"isInit":true})",
                                 {0, 1, 0}},
                      StoredCase{"first run, two slots", R"(["", "S1"])", nullptr, {0, 1}},
                      StoredCase{"first run, one slot: nothing to open", R"([""])", nullptr, {0}},
                      StoredCase{"first run, no slots", R"([])", nullptr, {}}),
    [](const auto& info) {
      // gtest wants names without spaces or punctuation, so "first run, no slots" becomes
      // first_run__no_slots. Two texts that differ only in such characters would give the same
      // name, which gtest rejects.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The grown list is what the game plays with at once (a clear of a new stage is kept), and the
// file takes it with the next save, not before.
TEST_F(SaveDataTest, AGrownListReachesTheFileWithTheNextSave) {
  const std::string stored = SaveFileWith(R"({"isInit":true,"BlockStatuses":[0,2,2]})");
  WriteFile(stored);
  SaveGame g(R"(["", "S1", "S2", "S3", "S4"])");
  EXPECT_EQ(*FileBytes(), stored) << "reading alone writes nothing";
  // Slots 3 and 4 exist only because the list has grown from three entries to five; without that,
  // these writes would run past its end.
  g.Record().BlockStatuses[3] = game::BLOCK_CLEARED;
  g.Record().BlockStatuses[4] = game::BLOCK_OPEN;
  g.Ctrl().Excute_Save();
  Restart();
  SaveGame again(R"(["", "S1", "S2", "S3", "S4"])");
  // The stored list is now as long as the stage list, so nothing grows at this start and the
  // values are those of the file.
  EXPECT_EQ(again.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 2, 2, 1}));
}

TEST_F(SaveDataTest, AbsentMembersReadAsZero) {
  // The unknown member is there to show that it does not stop the rest from being read.
  WriteFile(SaveFileWith(R"({"isInit":true,"BlockStatuses":[0,1],"unknown":[1]})"));
  SaveGame g;
  EXPECT_EQ(g.Record().playTime, TimeSpan{});
  EXPECT_EQ(g.Record().lastStageTime, TimeSpan{});
  EXPECT_EQ(g.Record().latestClearStageIndex, 0);
}

TEST_F(SaveDataTest, ASecondClearTimeInARowIsZero) {
  SaveGame g;
  g.Record().playTime = TimeSpan::FromSeconds(100);
  g.Record().lastStageTime = TimeSpan::FromSeconds(40);
  // The clear time is playTime minus lastStageTime, 100 - 40 = 60, and the call then moves
  // lastStageTime up to playTime. A second call gives 100 - 100 = 0, so a caller who needs the
  // value twice must keep it.
  EXPECT_EQ(g.Ctrl().GetStageClearTime(), TimeSpan::FromSeconds(60));
  EXPECT_EQ(g.Record().lastStageTime, TimeSpan::FromSeconds(100));
  EXPECT_EQ(g.Ctrl().GetStageClearTime(), TimeSpan{});
}

TEST_F(SaveDataTest, ATemporaryInstanceReadsTheStoredRecordToo) {
  WriteFile(SaveFileWith(R"({"isInit":true,"BlockStatuses":[0,2,1]})"));
  LogCapture log;
  // The "Save" object is created without components here, so the first instance() call finds no
  // controller and makes one itself.
  SaveGame g(R"(["", "S1", "S2", "S3"])", /*withSaveData=*/false);
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 1, 0}))
      << "grown to the stage list";
  // The warning is the only line: the stored record has isInit set, so no first-run initialisation
  // follows.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "warning: No instance of SaveDataCtrl, a temporary one is created."});
}

TEST_F(SaveDataTest, TheDumpShowsTheRecord) {
  SaveGame g;
  // Record() is not called before the dump, so the values seen are those the controller took on
  // when the scene was loaded. dump() without an indent writes no spaces, which the searched text
  // relies on.
  const auto dump = DumpObject(g.w.E(), *g.w.E().FindObject("Save")).dump();
  EXPECT_NE(dump.find("\"localSaveData\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"BlockStatuses\":[0,1,0,0]"), std::string::npos) << dump;
}

}  // namespace
}  // namespace ts::testing
