// What the save keeps safe: a save that dies half way, a damaged file or record, and the exact
// play times.
#include <unistd.h>

#include <limits>

#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {
namespace {

using game::SaveStore;
using game::TimeSpan;
using ts::WriteStep;

// Turns a label into a test name: googletest takes only letters, digits and underscores there, so
// "cut off" becomes "cut_off". Names must also be unique within a suite, so two labels that differ
// only in punctuation would clash.
std::string CaseName(const char* what) {
  std::string name = what;
  // The cast to unsigned char below is needed because std::isalnum is undefined for a negative
  // char, which a byte above 127 can be.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// What a start without a usable record gives: the stage at index 1 has status 1 and the others 0,
// the status the warnings below call locked. Records in these tests hold other statuses, so
// progress that was really loaded can't be mistaken for a first run.
const std::vector<std::int32_t> kFirstRunStatuses{0, 1, 0, 0};

// ---- A save that stops at any step leaves the previous file whole ----

class InterruptedSave : public SaveTest, public ::testing::WithParamInterface<WriteStep> {};

// Two sessions save different statuses, and only the second is interrupted. If any byte of the
// second save reached the real file, the comparison with the first session's bytes would fail.
TEST_P(InterruptedSave, LeavesThePreviousFileWhole) {
  {
    SaveGame g;
    g.Record().BlockStatuses = {0, 2, 1, 0};
    g.Ctrl().Excute_Save();
  }
  const std::string before = *FileBytes();

  // The hook is asked at each step and stops the save where it returns true, so steps before the
  // tested one really happen and may leave a temporary file behind.
  InterruptSaves([](WriteStep step) { return step == GetParam(); });
  // Capturing starts only after the first session, because a first run logs a play time line that
  // would break the exact comparison of lines below.
  LogCapture log;
  {
    SaveGame g;
    g.Record().BlockStatuses = {0, 2, 2, 2};
    g.Ctrl().Excute_Save();
  }
  EXPECT_EQ(*FileBytes(), before);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"error: cannot save " + File().string() +
                                                  ": interrupted at " + WriteStepName(GetParam())});

  Restart();  // the program died there; the next start finds the old progress
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 1, 0}));
  // The same capture is still running, so the one line counted here is the error of the
  // interrupted save. The restart added nothing to it.
  EXPECT_EQ(log.Lines().size(), 1u) << "no warning, nothing set aside";
  g.Ctrl().Excute_Save();  // and a save then goes through, over any temporary file left behind
  EXPECT_EQ(*FileBytes(), before);
  EXPECT_TRUE(TemporaryFilesOf(File()).empty());
}

// Only the last step, Rename, touches the save file's own name; the others work on the temporary
// one. The label goes through CaseName because step names hold spaces: Rename reads "replacing the
// file".
INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSave,
                         ::testing::Values(WriteStep::CreateTemporary, WriteStep::Write,
                                           WriteStep::Sync, WriteStep::Close, WriteStep::Rename),
                         [](const auto& info) { return CaseName(WriteStepName(info.param)); });

// A file written directly under its final name would exist here, cut off, and the next start would
// treat it as damaged. As the rename is never reached, the name stays free and the next start is
// an ordinary first run.
TEST_F(SaveTest, AFirstSaveThatDiesHalfWayLeavesNoFileRatherThanAnEmptyOne) {
  InterruptSaves([](WriteStep step) { return step == WriteStep::Write; });
  {
    SaveGame g;
    g.Ctrl().Excute_Save();
  }
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(TemporaryFilesOf(File()).size(), 1u);  // the half-written one
  Restart();
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, kFirstRunStatuses);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"info: playTime : 00:00:00"});  // a plain first run
}

// The order matters: the store must start before the folder appears. A folder already there at the
// start would be set aside, as the next test shows, and the rename would then succeed.
TEST_F(SaveTest, AFileThatCannotBeReplacedStaysAsItIsAndTheTemporaryGoes) {
  SaveGame g;  // the store has started without a file
  // Now the save file's place is taken by a folder with something in it: the rename must fail.
  std::filesystem::create_directories(File() / "inside");
  LogCapture log;
  g.Ctrl().Excute_Save();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].starts_with("error: cannot save " + File().string() +
                                         ": replacing the file failed"))
      << log.Lines()[0];
  EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
  // Unlike an interrupted save, which leaves its temporary file as a dying program would, a save
  // that fails while the program lives on cleans up after itself.
  EXPECT_TRUE(TemporaryFilesOf(File()).empty());
  EXPECT_EQ(g.Record().BlockStatuses, kFirstRunStatuses);
}

TEST_F(SaveTest, AFileThatCannotBeReadIsSetAsideLikeADamagedOne) {
  std::filesystem::create_directories(File() / "inside");  // exists, but reads fail
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, kFirstRunStatuses);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_TRUE(log.Lines()[0].starts_with("warning: save file " + File().string() +
                                         " cannot be used (cannot be"))
      << log.Lines()[0];
  // Setting aside moves whatever bears the name, here a folder with its contents. That frees the
  // name, so the save below can create a regular file.
  EXPECT_TRUE(std::filesystem::is_directory(Aside(1) / "inside"));
  g.Ctrl().Excute_Save();
  EXPECT_TRUE(FileBytes());
}

// ---- A damaged file or record: a first run, a warning naming the file, the file kept ----

struct DamageCase {
  // Used only to name the test; the file's bytes alone decide the outcome.
  const char* what;
  std::string file;
};

class DamagedSave : public SaveTest, public ::testing::WithParamInterface<DamageCase> {};

// The file has to be in place before SaveGame is created, since the store reads it when it starts.
// The file is then moved rather than copied, so no save file exists until the next save.
TEST_P(DamagedSave, StartsAFirstRunAndKeepsTheFileAside) {
  WriteFile(GetParam().file);
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, kFirstRunStatuses);
  EXPECT_TRUE(g.Record().isInit);

  // The reason in the brackets differs from case to case, so the warning is checked by its fixed
  // beginning and end around it.
  const std::string warning = "warning: save file " + File().string() + " cannot be used (";
  const std::string kept = "); starting as a first run, the file is kept as " + Aside(1).string();
  ASSERT_EQ(log.Lines().size(), 2u) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Lines()[0].starts_with(warning)) << log.Lines()[0];
  EXPECT_TRUE(log.Lines()[0].ends_with(kept)) << log.Lines()[0];
  EXPECT_EQ(log.Lines()[1], "info: playTime : 00:00:00");

  EXPECT_EQ(ReadFileBytes(Aside(1)), GetParam().file) << "kept byte for byte";
  EXPECT_FALSE(FileBytes());
  g.Ctrl().Excute_Save();
  EXPECT_EQ(ReadFileBytes(Aside(1)), GetParam().file) << "the new save writes beside it";
  // The whole text is compared, so the order of the fields and the defaults of a fresh record are
  // part of the format. Nothing from the damaged file may show up in it.
  EXPECT_EQ(
      *FileBytes(),
      game::EncodeSaveFile({{"save", R"({"isInit":true,"playTime":0,"lastStageTime":0,)"
                                     R"("latestClearStageIndex":0,"BlockStatuses":[0,1,0,0]})"}}));
}

// The cases go from the outside in: the raw bytes, then the keys and values, then the record
// inside its string. A field of the wrong type costs the whole record: with "isInit":1 even the
// good statuses [0,2,0,0] are dropped. A status of 1.5 is refused, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(
        DamageCase{"empty file", ""}, DamageCase{"only the byte-order mark", kBom},
        DamageCase{"cut off", kBom + R"({"keys":["save"],"values":["{\"isInit\":tr)"},
        DamageCase{"not JSON", kBom + "save=1\n"},
        DamageCase{"not an object", kBom + "[\"save\"]\n"},
        DamageCase{"keys not an array", kBom + R"({"keys":"save","values":["{}"]})" + "\n"},
        DamageCase{"no values", kBom + R"({"keys":["save"]})" + "\n"},
        DamageCase{"a value not a string",
                   kBom + R"({"keys":["save"],"values":[{"isInit":true}]})" + "\n"},
        DamageCase{"not UTF-8", kBom + "{\"keys\":[\"sa\xFF\"],\"values\":[\"x\"]}\n"},
        DamageCase{"record not JSON", SaveFileWith("{isInit:true}")},
        DamageCase{"record not an object", SaveFileWith("[0,1,0,0]")},
        DamageCase{"isInit not a boolean",
                   SaveFileWith(R"({"isInit":1,"BlockStatuses":[0,2,0,0]})")},
        DamageCase{"statuses not a list",
                   SaveFileWith(R"({"isInit":true,"BlockStatuses":"0,2,0,0"})")},
        DamageCase{"a fractional status",
                   SaveFileWith(R"({"isInit":true,"BlockStatuses":[0,1.5]})")}),
    [](const auto& info) { return CaseName(info.param.what); });

// Files no save writes, which once crashed every start or stopped the game from starting.
INSTANTIATE_TEST_SUITE_P(
    Hostile, DamagedSave,
    ::testing::Values(
        DamageCase{"deep nesting", kBom + R"({"keys":)" + std::string(100000, '[')},
        DamageCase{"deep nesting in the record",
                   SaveFileWith(R"({"isInit":true,"BlockStatuses":)" + std::string(100000, '['))},
        DamageCase{"a number beyond a double",
                   kBom + R"({"keys":["save"],"values":[1e400]})" + "\n"},
        DamageCase{"a number beyond a double in the record",
                   SaveFileWith(R"({"isInit":true,"playTime":1e400})")},
        DamageCase{"a long non-string value", kBom + R"({"keys":["save"],"values":[[")" +
                                                  std::string(100000, 'v') + R"("]]})" + "\n"}),
    [](const auto& info) { return CaseName(info.param.what); });

// ---- A value of the right type that no save writes: that field starts over, the file is kept ----

struct FieldDamageCase {
  const char* what;
  // The record's own JSON, not yet wrapped in a save file; the test does that with SaveFileWith.
  const char* record;
  std::vector<std::int32_t> statuses;
  std::int32_t latestClearStageIndex;
  // The exact text between the record's name and the closing bracket of the warning, so a change
  // of wording has to be made here too.
  const char* reason;
};

class DamagedField : public SaveTest, public ::testing::WithParamInterface<FieldDamageCase> {};

// Each record holds a playTime of 70 beside the damaged field. Reading 70 back shows that only the
// damaged field was reset, not the whole record.
TEST_P(DamagedField, StartsOverAloneAndTheFileIsKeptAside) {
  const std::string file = SaveFileWith(GetParam().record);
  WriteFile(file);
  LogCapture log;
  {
    SaveGame g;
    EXPECT_EQ(g.Record().BlockStatuses, GetParam().statuses);
    EXPECT_EQ(g.Record().latestClearStageIndex, GetParam().latestClearStageIndex);
    EXPECT_EQ(g.Record().playTime, TimeSpan::FromTicks(70));
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Lines()[0], "warning: save file " + File().string() +
                                  " cannot be used (its \"save\" record: " + GetParam().reason +
                                  "); the rest of the progress is kept, the file is kept as " +
                                  Aside(1).string());
    EXPECT_EQ(ReadFileBytes(Aside(1)), file) << "kept byte for byte";
  }
  // Nothing here calls Excute_Save, so the mended record reaches the disk only through the
  // end-of-program save. Without it the next start would find no file and give {0, 1, 0, 0}, which
  // no case expects.
  EndProgram();
  Restart();
  SaveGame again;
  EXPECT_EQ(again.Record().BlockStatuses, GetParam().statuses) << "the mended record was written";
}

// Stages count from 0: in [0,2,3,1] the 3 is stage 2, which becomes 0 while the 1 after it stays.
// A status too large for 32 bits is reported as the largest such number, 2147483647. The stage
// index -2147483648 would fit in 32 bits and is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedField,
    ::testing::Values(
        FieldDamageCase{"a status of three",
                        R"({"isInit":true,"playTime":70,"BlockStatuses":[0,2,3,1]})",
                        {0, 2, 0, 1},
                        0,
                        "the status of stage 2 is 3, not 0, 1 or 2; it is locked"},
        FieldDamageCase{"a negative status",
                        R"({"isInit":true,"playTime":70,"BlockStatuses":[0,2,2,-1]})",
                        {0, 2, 2, 0},
                        0,
                        "the status of stage 3 is -1, not 0, 1 or 2; it is locked"},
        FieldDamageCase{"a status beyond 32 bits",
                        R"({"isInit":true,"playTime":70,"BlockStatuses":[0,3000000000,0,0]})",
                        {0, 0, 0, 0},
                        0,
                        "the status of stage 1 is 2147483647, not 0, 1 or 2; it is locked"},
        FieldDamageCase{
            "stage index of minus two to the 31",
            R"({"isInit":true,"playTime":70,"latestClearStageIndex":-2147483648,"BlockStatuses":[0,2,1,0]})",
            {0, 2, 1, 0},
            0,
            "latestClearStageIndex is out of range; it is 0"},
        FieldDamageCase{
            "stage index of two to the 31",
            R"({"isInit":true,"playTime":70,"latestClearStageIndex":2147483648,"BlockStatuses":[0,2,1,0]})",
            {0, 2, 1, 0},
            0,
            "latestClearStageIndex is out of range; it is 0"},
        FieldDamageCase{
            "play time beyond 64 bits",
            R"({"isInit":true,"playTime":70,"lastStageTime":9223372036854775808,"BlockStatuses":[0,2,1,0]})",
            {0, 2, 1, 0},
            0,
            "lastStageTime is not a span: 9223372036854775808; it is 00:00:00"},
        FieldDamageCase{
            "play time as text that is no span",
            R"({"isInit":true,"playTime":70,"lastStageTime":"soon","BlockStatuses":[0,2,1,0]})",
            {0, 2, 1, 0},
            0,
            "lastStageTime is not a span: \"soon\"; it is 00:00:00"},
        FieldDamageCase{
            "stage index beyond 32 bits",
            R"({"isInit":true,"playTime":70,"latestClearStageIndex":-2147483649,"BlockStatuses":[0,2,1,0]})",
            {0, 2, 1, 0},
            0,
            "latestClearStageIndex is out of range; it is 0"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(SaveTest, PlayTimesStoredAsTextSpansAreReadWithTheProgress) {
  WriteFile(SaveFileWith(R"({"isInit":true,"playTime":"00:00:10.5400000",)"
                         R"("lastStageTime":"00:00:03","BlockStatuses":[0,2,2,1]})"));
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 2, 1}));
  // A tick is 100 nanoseconds, ten million to the second, so 10.54 seconds are 105,400,000 ticks.
  EXPECT_EQ(g.Record().playTime, TimeSpan::FromTicks(105'400'000));
  EXPECT_EQ(g.Record().lastStageTime, TimeSpan::FromSeconds(3));
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  EXPECT_FALSE(std::filesystem::exists(Aside(1)));
}

TEST_F(SaveTest, TheWarningOfADamagedFileQuotesItShort) {
  // The value is a list where a string belongs, with 100,000 characters that a warning quoting it
  // in full would repeat.
  WriteFile(kBom + R"({"keys":["save"],"values":[[")" + std::string(100000, 'v') + R"("]]})");
  LogCapture log;
  SaveGame g;
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_LT(log.Lines()[0].size(), 600u) << log.Lines()[0].substr(0, 600);
}

// The clear time is playTime minus lastStageTime, held at the ends of the 64-bit range. 5 minus
// the minimum would pass the maximum and gives the maximum; the minimum minus 5 stays at the
// minimum; 70 minus 20 is plainly 50.
TEST_F(SaveTest, StoredSpansAtTheEndsOfTheRangeGiveAClearTimeWithoutWrapping) {
  const struct {
    std::int64_t play, last, clear;
  } cases[] = {
      {5, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
      {std::numeric_limits<std::int64_t>::min(), 5, std::numeric_limits<std::int64_t>::min()},
      {std::numeric_limits<std::int64_t>::max(), -1, std::numeric_limits<std::int64_t>::max()},
      {70, 20, 50},
  };
  for (const auto& c : cases) {
    WriteFile(SaveFileWith(R"({"isInit":true,"playTime":)" + std::to_string(c.play) +
                           R"(,"lastStageTime":)" + std::to_string(c.last) +
                           R"(,"BlockStatuses":[0,1,0,0]})"));
    Restart();
    SaveGame g;
    EXPECT_EQ(g.Ctrl().GetStageClearTime(), TimeSpan::FromTicks(c.clear))
        << c.play << " " << c.last;
    // Asking for the clear time also moves lastStageTime up to playTime, so the call changes the
    // record and the next stage is measured from there.
    EXPECT_EQ(g.Record().lastStageTime, TimeSpan::FromTicks(c.play));
    EXPECT_FALSE(ToString(g.Record().playTime - g.Record().lastStageTime).empty());
  }
}

// With 100,000 keys, comparing each key with all earlier ones would take about five billion
// comparisons, so a slow lookup shows up here as a very long test.
TEST_F(SaveTest, AFileOfVeryManyKeysReadsEveryKeyOnceInItsFirstPlace) {
  game::SaveEntries entries;
  for (int i = 0; i < 100000; ++i) entries.emplace_back("k" + std::to_string(i), std::to_string(i));
  // Both arrays are extended by one entry, "k7" and "later", so they still pair up. The 100,001
  // pairs must then read as 100,000 entries, with k7 still at index 7.
  std::string text = game::EncodeSaveFile(entries);
  // The same key again at the end takes its later value in its first place.
  text.replace(text.find("],\"values\""), 2, R"(,"k7"],)");
  text.replace(text.rfind("]}"), 2, R"(,"later"]})");
  const auto read = game::DecodeSaveFile(text);
  ASSERT_EQ(read.size(), entries.size());
  EXPECT_EQ(read[7], (std::pair<std::string, std::string>{"k7", "later"}));
  EXPECT_EQ(read.back(), entries.back());
}

TEST_F(SaveTest, LeftoverTemporariesAreRemovedAndALinkAmongThemIsNeverWrittenThrough) {
  TempDir elsewhere;
  const auto target = elsewhere.Path() / "precious.txt";
  WriteFileBytes(target, "precious");
  // The += on a path appends text to the file name, while /= would add a new folder level.
  auto plain = File();
  plain += ".tmp";
  std::filesystem::create_symlink(target, plain);
  auto stale = File();
  stale += ".tmp-999999999-1";  // no such process
  std::filesystem::create_symlink(target, stale);
  auto folder = File();
  folder += ".tmp-999999999-2";
  std::filesystem::create_directories(folder / "inside");
  {
    SaveGame g;
    g.Record().BlockStatuses = {0, 2, 1, 0};
    g.Ctrl().Excute_Save();
  }
  // Opening a link for writing would have truncated its target. Removing the link leaves the
  // target as it was.
  EXPECT_EQ(ReadFileBytes(target), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(plain));
  EXPECT_FALSE(std::filesystem::is_symlink(stale));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside")) << "a folder is not ours to remove";
  Restart();
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 1, 0}));
}

TEST_F(SaveTest, AFolderLeftWhereTheTemporaryFileWasOnceWrittenDoesNotStopSaves) {
  auto plain = File();
  plain += ".tmp";
  std::filesystem::create_directories(plain / "inside");
  LogCapture log;
  for (int round = 0; round < 2; ++round) {
    SaveGame g;
    // The round number is one of the statuses, so the second save differs from the first and
    // really has to be written: a save of unchanged bytes leaves the file alone. The last start
    // must see the 1 of the second round.
    g.Record().BlockStatuses = {0, 2, round, 0};
    g.Ctrl().Excute_Save();
    Restart();
  }
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 1, 0}));
  for (const auto& line : log.Lines()) EXPECT_FALSE(line.starts_with("error: ")) << line;
  EXPECT_TRUE(std::filesystem::is_directory(plain / "inside"));
}

TEST_F(SaveTest, TemporaryNamesTakenByFilesThatCannotBeRemovedDoNotStopSaves) {
  // Like another user's stale files bearing this process's id: folders are never removed, so
  // each of the next names this process would try is taken.
  for (int n = 1; n <= 300; ++n) {
    // These are the names built from this process's id and a counter, 1 to 300. A save that gave
    // up after a few taken names would log an error and lose the progress.
    auto taken = File();
    taken += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    std::filesystem::create_directory(taken);
  }
  LogCapture log;
  {
    SaveGame g;
    g.Record().BlockStatuses = {0, 2, 2, 1};
    g.Ctrl().Excute_Save();
  }
  for (const auto& line : log.Lines()) EXPECT_FALSE(line.starts_with("error: ")) << line;
  Restart();
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, (std::vector<std::int32_t>{0, 2, 2, 1}));
}

TEST_F(SaveTest, AFileRemovedOrReplacedDuringTheRunIsWrittenBackAtTheEnd) {
  // One pass deletes the file behind the store's back, the other overwrites it with a different
  // valid save.
  for (const char* replacement : {"", "removed"}) {
    SCOPED_TRACE(*replacement ? replacement : "replaced");
    std::string saved;
    {
      SaveGame g;
      g.Record().BlockStatuses = {0, 2, 2, 1};
      g.Ctrl().Excute_Save();
      saved = *FileBytes();
    }
    if (*replacement)
      std::filesystem::remove(File());
    else
      WriteFile(SaveFileWith(R"({"isInit":true,"BlockStatuses":[0,1,0,0]})"));
    // The map hasn't changed since the save, so comparing it only with the bytes last written
    // would find nothing to do. The end-of-program save must notice that the file on disk is no
    // longer the one it wrote.
    EndProgram();
    EXPECT_EQ(FileBytes(), saved) << "the map is written at the end";
  }
}

TEST_F(SaveTest, ASecondDamagedFileIsKeptUnderTheNextFreeName) {
  // A rename on POSIX silently replaces an existing file, so the store must look for a free name
  // first or it would destroy the older kept file.
  WriteFileBytes(Aside(1), "an older one");
  WriteFile("garbage");
  LogCapture log;
  SaveGame g;
  EXPECT_EQ(ReadFileBytes(Aside(1)), "an older one");
  EXPECT_EQ(ReadFileBytes(Aside(2)), "garbage");
  EXPECT_TRUE(log.Lines()[0].ends_with(Aside(2).string())) << log.Lines()[0];
}

TEST_F(SaveTest, ADamagedRecordIsNotWrittenBackAtTheEnd) {
  // The file itself is well formed and only the "save" record is broken, so the entry "other" has
  // to survive while "save" is dropped.
  WriteFile(game::EncodeSaveFile({{"other", "kept"}, {"save", "{broken"}}));
  { SaveGame g; }
  EndProgram();  // no Excute_Save: the map, without the damaged record, is written
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"other", "kept"}}));
  LogCapture log;
  // Had the broken record been written back, this start would warn and set a file aside again, and
  // so would each one after it.
  SaveGame g;
  EXPECT_EQ(g.Record().BlockStatuses, kFirstRunStatuses);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"info: playTime : 00:00:00"})
      << "a plain first run now";
}

// ---- Play times read back exactly ----

class SpanRoundTrip : public SaveTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(SpanRoundTrip, ThroughTheFile) {
  const TimeSpan span = TimeSpan::FromTicks(GetParam());
  {
    SaveGame g;
    g.Record().playTime = span;
    // The minus applies before the division, which cuts towards zero: 166,667 gives -55,555, -7
    // gives 2 and 1 gives 0. So the second span usually has the opposite sign.
    g.Record().lastStageTime = TimeSpan::FromTicks(-GetParam() / 3);
    g.Ctrl().Excute_Save();
  }
  // The record is a JSON string inside JSON, so its quotes carry backslashes in the file. The
  // comma at the end makes the whole number match: 1 must not be found in 10.
  EXPECT_NE(FileBytes()->find("\\\"playTime\\\":" + std::to_string(GetParam()) + ","),
            std::string::npos)
      << *FileBytes();
  Restart();
  SaveGame g;
  EXPECT_EQ(g.Record().playTime, span);
  EXPECT_EQ(g.Record().lastStageTime, TimeSpan::FromTicks(-GetParam() / 3));
}

// A double holds whole numbers exactly only up to 2 to the 53, so the largest value would change
// if it passed through one. The list stops one above the minimum because the test negates the
// value, and negating the minimum overflows.
INSTANTIATE_TEST_SUITE_P(Ticks, SpanRoundTrip,
                         ::testing::Values(std::int64_t{1}, std::int64_t{166'667},
                                           std::int64_t{9'000'000'001}, std::int64_t{-7},
                                           std::numeric_limits<std::int64_t>::max(),
                                           std::numeric_limits<std::int64_t>::min() + 1));

}  // namespace
}  // namespace ts::testing
