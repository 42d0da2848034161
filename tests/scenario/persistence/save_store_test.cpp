// The key-value save store on its own: keys, the file format, start-up and the end-of-program save.
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {
namespace {

using game::SaveEntries;
using game::SaveStore;

// A minimal record type for ReadRecord and WriteRecord. Its conversion functions stand in the same
// namespace because the JSON library finds them by argument-dependent lookup.
struct Plain {
  int n = 0;
};
// One overload for each JSON type, since ordered_json is a type of its own. The attribute prevents
// an unused-function warning for one that no template calls.
[[maybe_unused]] void to_json(nlohmann::json& j, const Plain& p) {
  j = nlohmann::json{{"n", p.n}};
}
[[maybe_unused]] void to_json(nlohmann::ordered_json& j, const Plain& p) {
  j = nlohmann::ordered_json{{"n", p.n}};
}
// at throws when "n" is missing, so an incomplete record does not quietly become zero.
[[maybe_unused]] void from_json(const nlohmann::json& j, Plain& p) {
  p.n = j.at("n").get<int>();
}

using StoreTest = SaveTest;

// The file gives the store something to read, but the key check comes before the start, so Started
// stays false after each rejected call.
TEST_F(StoreTest, AnEmptyKeyIsRejectedAndNothingElseHappens) {
  WriteFile(game::EncodeSaveFile({{"a", "1"}}));
  const std::vector<std::pair<const char*, std::function<void(SaveStore&)>>> operations{
      {"find", [](SaveStore& s) { s.FindText(""); }},
      {"set", [](SaveStore& s) { s.SetText("", "x"); }},
      {"read record", [](SaveStore& s) { s.ReadRecord("", Plain{}); }},
      {"write record", [](SaveStore& s) { s.WriteRecord("", Plain{3}); }},
  };
  for (const auto& [name, operation] : operations) {
    try {
      // Get by itself does not start the store; otherwise the Started check below would fail for
      // every operation.
      operation(SaveStore::Get());
      ADD_FAILURE() << name << " accepted an empty key";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "invalid key!!") << name;
    }
    EXPECT_FALSE(SaveStore::Get().Started()) << name << " went on after the key check";
  }
}

TEST_F(StoreTest, WritesTheMapAsOneLineAfterAByteOrderMark) {
  SaveStore& s = SaveStore::Get();
  s.SetText("b", "two \"quoted\" \\ ü");
  s.SetText("a", "one");
  // Setting an existing key keeps its position, so the file lists b before a: neither sorted nor
  // ordered by the latest change.
  s.SetText("b", "2");  // replaced in its place
  // The record is stored as compact JSON text, which is why its quotes appear escaped in the
  // expected line.
  s.WriteRecord("rec", Plain{7});
  EXPECT_FALSE(FileBytes()) << "nothing is written before Save";
  s.Save();
  EXPECT_EQ(*FileBytes(),
            kBom + R"({"keys":["b","a","rec"],"values":["2","one","{\"n\":7}"]})" + "\n");
}

TEST_F(StoreTest, QuotesAndBackslashesInValuesSurviveTheFile) {
  SaveStore::Get().SetText("k", "two \"quoted\" \\ ü\n");
  SaveStore::Get().Save();
  // Without the restart the value would come from memory and the file's escaping would go
  // untested.
  Restart();
  EXPECT_EQ(*SaveStore::Get().FindText("k"), "two \"quoted\" \\ ü\n");
}

TEST_F(StoreTest, ReadRecordGivesTheDefaultWithoutAnEntryAndParsesOtherwise) {
  SaveStore& s = SaveStore::Get();
  // The default differs from the record written next, 42 against 5, so the two results cannot be
  // confused.
  EXPECT_EQ(s.ReadRecord("rec", Plain{42}).n, 42);
  s.WriteRecord("rec", Plain{5});
  EXPECT_EQ(s.ReadRecord("rec", Plain{42}).n, 5);
}

struct PairsCase {
  const char* what;
  std::string file;
  // The entries expected after loading, in order.
  SaveEntries loaded;
};

class UnevenArrays : public SaveTest, public ::testing::WithParamInterface<PairsCase> {};

// Arrays of different lengths are accepted without a warning, unlike the damaged files. Elements
// without a partner are dropped on load, and the next save makes that lasting: keys a and values
// 1, 2, 3 become the single pair a, 1.
TEST_P(UnevenArrays, LoadPairsUpToTheShorterArrayAndSaveEvenOnes) {
  WriteFile(GetParam().file);
  LogCapture log;
  // Entries starts the store, which is what reads the file.
  EXPECT_EQ(SaveStore::Get().Entries(), GetParam().loaded);
  EXPECT_EQ(*FileBytes(), GetParam().file) << "start-up writes nothing";
  SaveStore::Get().Save();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile(GetParam().loaded));
  EXPECT_TRUE(log.Lines().empty());
}

// These files are valid though no save would write them in this form, so saving also normalizes
// them, for example by adding a missing byte-order mark. For keys a, b, a with values 1, 2, 3, the
// first key takes 3 and stays ahead of b.
INSTANTIATE_TEST_SUITE_P(
    Files, UnevenArrays,
    ::testing::Values(
        PairsCase{
            "more values", kBom + R"({"keys":["a"],"values":["1","2","3"]})" + "\n", {{"a", "1"}}},
        PairsCase{"more keys",
                  kBom + R"({"keys":["a","b","c"],"values":["1","2"]})" + "\n",
                  {{"a", "1"}, {"b", "2"}}},
        PairsCase{"no values", kBom + R"({"keys":["a"],"values":[]})" + "\n", {}},
        PairsCase{"without a byte-order mark", R"({"keys":["a"],"values":["ü"]})", {{"a", "ü"}}},
        PairsCase{"spaced and members reversed",
                  " {\n \"values\": [\"1\"],\n \"keys\": [\"a\"] }\n",
                  {{"a", "1"}}},
        PairsCase{
            "extra members ignored", R"({"keys":["a"],"values":["1"],"version":3})", {{"a", "1"}}},
        PairsCase{"a key twice: the later value",
                  R"({"keys":["a","b","a"],"values":["1","2","3"]})",
                  {{"a", "3"}, {"b", "2"}}}),
    [](const auto& info) {
      // GoogleTest allows just letters, digits and underscores in case names: "a key twice: the
      // later value" becomes a_key_twice__the_later_value.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(StoreTest, ClearEmptiesTheMapButNotTheFile) {
  const std::string file = game::EncodeSaveFile({{"a", "1"}});
  WriteFile(file);
  SaveStore::Get().Clear();
  // Nothing was read before Clear, so this also shows that asking for the entries afterwards does
  // not load the file and bring the pair back.
  EXPECT_TRUE(SaveStore::Get().Entries().empty());
  EXPECT_EQ(*FileBytes(), file);
}

TEST_F(StoreTest, TheEndOfProgramSaveWritesTheMapOnceMore) {
  SaveStore::Get().SetText("a", "1");
  EXPECT_FALSE(FileBytes());
  EndProgram();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"a", "1"}}));
}

// What a save writes is compared with the bytes last read or written: only a change, or a file
// whose state is unknown, is written again.
TEST_F(StoreTest, ASaveOfUnchangedBytesLeavesTheFileAloneAndAChangeLands) {
  const std::string file = game::EncodeSaveFile({{"a", "1"}});
  WriteFile(file);
  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  SaveStore::Get().Save();  // read, unchanged
  EndProgram();             // and the end-of-program save
  SaveStore::Get().SetText("a", "1");
  SaveStore::Get().Save();  // the same value set again in the next run
  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(*FileBytes(), file);

  SaveStore::Get().SetText("a", "2");
  SaveStore::Get().Save();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"a", "2"}}));

  // A save that failed part way leaves the file unknown: the next one writes even unchanged.
  SaveStore::Get().SetText("a", "3");
  using ts::WriteStep;
  InterruptSaves([](WriteStep step) { return step == WriteStep::Rename; });
  SaveStore::Get().Save();
  InterruptSaves({});
  SaveStore::Get().Save();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"a", "3"}}));

  // With no file to compare with, the first save writes one, even of an empty map.
  EndProgram();
  std::filesystem::remove(File());
  SaveStore::Get().Save();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({}));
}

// A window run's saves are written on a thread of the store's own: they land in the order
// saved, a failure is still reported (on the saving thread) and written again, an interrupted
// one leaves the old file whole, and the program's end waits for the last.
TEST_F(StoreTest, SavesWrittenBehindLandInOrderAndTheirFailuresAreReported) {
  RestartWritingBehind();
  LogCapture log;
  SaveStore& store = SaveStore::Get();
  for (int i = 0; i < 5; ++i) {
    store.SetText("a", std::to_string(i));
    store.Save();
  }
  store.FlushWrites();
  const std::string four = game::EncodeSaveFile({{"a", "4"}});
  EXPECT_EQ(*FileBytes(), four);

  using ts::WriteStep;
  InterruptSaves([](WriteStep step) { return step == WriteStep::Rename; });
  store.SetText("a", "5");
  store.Save();
  store.FlushWrites();
  InterruptSaves({});
  EXPECT_EQ(*FileBytes(), four) << "the old file, whole";
  const std::string failure = "error: cannot save " + File().string() + ": ";
  EXPECT_EQ(log.Count(failure + "interrupted at replacing the file"), 1);

  // A folder where the file goes: the rename fails, and the next save, unchanged, tries again.
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());
  store.Save();
  store.FlushWrites();
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [&](const std::string& l) { return l.starts_with(failure); }),
            2);
  std::filesystem::remove(File());
  store.Save();
  store.FlushWrites();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"a", "5"}}));

  store.SetText("a", "6");
  store.Save();
  EndProgram();
  EXPECT_EQ(*FileBytes(), game::EncodeSaveFile({{"a", "6"}}));
}

TEST_F(StoreTest, AStoreNeverUsedWritesNothingAtTheEnd) {
  EndProgram();
  EXPECT_FALSE(FileBytes());
}

TEST_F(StoreTest, AnUnconfiguredStoreNamesItsFileAfterTheBuild) {
  game::ResetGameProcessState();  // a fresh process, nothing configured
  const auto path = SaveStore::Get().FilePath();
  EXPECT_EQ(path.filename().string(),
            game::SaveFileName(TS_TEST_COMPANY_NAME, TS_TEST_PRODUCT_NAME));
  EXPECT_TRUE(path.string().starts_with(std::filesystem::temp_directory_path().string()));
}

TEST_F(StoreTest, TheFileLiesInTheConfiguredDirectory) {
  // The name is spelled out here instead of using kSaveFileName, so a change to that constant is
  // noticed.
  EXPECT_EQ(SaveStore::Get().FilePath().string(),
            dir.Path().string() + "/" + "Test Co.Tumble Test.savedata.json");
}

TEST_F(StoreTest, ALateConfigureWaitsForTheNextStart) {
  TempDir other;
  // Setting a value starts the store, which is what makes the Configure below a late one.
  SaveStore::Get().SetText("a", "1");
  LogCapture log;
  SaveStore::Configure(other.Path().string(), kSaveFileName);
  EXPECT_EQ(log.Lines().size(), 1u);
  SaveStore::Get().Save();
  EXPECT_TRUE(FileBytes()) << "the started store keeps the file it read";
  // Ends the running store, so the next use starts one with the new directory. No file exists
  // there, so even this save without any changes writes one.
  SaveStore::Shutdown();
  SaveStore::Get().Save();
  EXPECT_TRUE(ReadFileBytes(other.Path() / kSaveFileName));
}

}  // namespace
}  // namespace ts::testing
