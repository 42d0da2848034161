// The content index: what the reader takes and refuses, what the writer lists, and how content
// reads use it (a file must be listed, with its size, to be read).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentIndex.h"
#include "engine/assets/detail/ContentIndexWriter.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

// Binary mode keeps line endings as they are on disk, so the comparison with the written index is
// byte for byte.
std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Gives the message of the ContentError that Parse throws, or an empty string when the text is
// accepted. The second argument to Parse is the name that the error must quote.
std::string ErrorOf(std::string_view text) {
  try {
    ContentIndex::Parse(text, "x/content.index");
  } catch (const ContentError& e) {
    return e.what();
  }
  return {};
}

// The header gives the number of entries, here 5, and the entries below it are sorted by path. A
// path runs to the end of its line, so the space in "a b.wav" belongs to the name.
TEST(ContentIndex, ReadsEntriesAndListsOneFolderAtATime) {
  const auto index = ContentIndex::Parse(
      "content-index 1 5\n4096 Audio/BGM/title.wav\n10 Audio/BGM/x/deep.wav\n2 Audio/SE/a "
      "b.wav\n12 game.json\n"
      "7 scenes/A.json\n",
      "content.index");
  ASSERT_NE(index.SizeOf("Audio/BGM/title.wav"), nullptr);
  EXPECT_EQ(*index.SizeOf("Audio/BGM/title.wav"), 4096u);
  // Only files are entries, and only under their whole path: neither a folder nor a bare file name
  // finds a size.
  EXPECT_EQ(index.SizeOf("Audio/BGM"), nullptr);
  EXPECT_EQ(index.SizeOf("title.wav"), nullptr);
  // FilesIn gives names relative to the folder and does not descend, so x/deep.wav is left out. A
  // trailing slash makes no difference, and the empty name stands for the content folder itself.
  EXPECT_EQ(index.FilesIn("Audio/BGM"), (std::vector<std::string>{"title.wav"}));
  EXPECT_EQ(index.FilesIn("Audio/BGM/"), (std::vector<std::string>{"title.wav"}));
  EXPECT_EQ(index.FilesIn("Audio/SE"), (std::vector<std::string>{"a b.wav"}));
  EXPECT_EQ(index.FilesIn(""), (std::vector<std::string>{"game.json"}));
  EXPECT_TRUE(index.FilesIn("Audio/B").empty()) << "a folder is a whole name, not a prefix";
  EXPECT_TRUE(index.FilesIn("nowhere").empty());
  // Formatting and parsing must be inverse: the text made from an index reads back to equal
  // entries.
  EXPECT_EQ(ContentIndex::Parse(index.Format(), "again").Entries(), index.Entries());
}

TEST(ContentIndex, RefusesDamagedTextNamingTheFileAndLine) {
  struct Case {
    const char* what;
    std::string_view text;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", "", "line 1: empty"},
      {"no header", "12 game.json\n", "line 1: expected \"content-index 1 COUNT\""},
      {"other version", "content-index 2 0\n", "line 1: expected"},
      {"count not a number", "content-index 1 x\n", "line 1: expected"},
      {"count with a sign", "content-index 1 -1\n", "line 1: expected"},
      {"cut mid-line", "content-index 1 1\n12 game.js", "line 2: the index is cut short"},
      {"entry removed", "content-index 1 2\n12 game.json\n",
       "line 1: lists 1 files but its first line gives 2"},
      {"entry added", "content-index 1 1\n12 a.json\n3 b.json\n",
       "line 3: more entries than the 1"},
      {"no size", "content-index 1 1\ngame.json\n", "line 2: expected \"SIZE PATH\""},
      {"size with leading zero", "content-index 1 1\n012 game.json\n",
       "line 2: expected \"SIZE PATH\""},
      {"huge size", "content-index 1 1\n99999999999999999999 game.json\n",
       "line 2: expected \"SIZE PATH\""},
      {"parent folder", "content-index 1 1\n1 ../secret\n",
       "line 2: not a path inside the content folder"},
      {"inner parent", "content-index 1 1\n1 a/../../b\n", "line 2: not a path inside"},
      {"absolute", "content-index 1 1\n1 /etc/passwd\n", "line 2: not a path inside"},
      {"backslash", "content-index 1 1\n1 a\\b\n", "line 2: not a path inside"},
      {"empty name", "content-index 1 1\n1 a//b\n", "line 2: not a path inside"},
      {"carriage return", "content-index 1 1\n1 game.json\r\n", "line 2: not a path inside"},
      {"itself", "content-index 1 1\n1 content.index\n", "line 2: the index lists itself"},
      {"twice", "content-index 1 2\n1 a\n1 a\n", "line 3: \"a\" is listed twice"},
      {"unsorted", "content-index 1 2\n1 b\n1 a\n", "line 3: \"a\" is out of order"},
  };
  // A text that is wrongly accepted gives an empty error, which fails both searches. The case's
  // description is printed with the failure, since all the cases share one test.
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find("x/content.index"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

// The files are written out of order on purpose: the index must come out sorted by path. The empty
// folders add no line and do not count in the header.
TEST(ContentIndexWriter, ListsEveryFileUnderTheFolderWithItsSize) {
  TempDir dir;
  dir.Write("game.json", "{}");
  dir.Write("Audio/SE/b.wav", "12345");
  dir.Write("Audio/SE/a.wav", "1");
  std::filesystem::create_directories(dir.Path() / "empty/folder");
  WriteContentIndex(dir.Path());
  EXPECT_EQ(ReadFileText(dir.Path() / "content.index"),
            "content-index 1 3\n1 Audio/SE/a.wav\n5 Audio/SE/b.wav\n2 game.json\n");
  // Writing it again leaves the old index out of the new one.
  dir.Write("scenes/A.json", "[]");
  WriteContentIndex(dir.Path());
  const auto index =
      ContentIndex::Parse(ReadFileText(dir.Path() / "content.index"), "content.index");
  // The three earlier files and scenes/A.json make four. The index of the first run was on disk
  // during the second; had it been listed, Parse would already have refused the text for listing
  // itself.
  EXPECT_EQ(index.Entries().size(), 4u);
  EXPECT_EQ(index.SizeOf("content.index"), nullptr);
}

// The order of the steps matters: the index is written first and the folder is changed afterwards,
// so the two disagree in three different ways by the time ContentFiles is made.
TEST(ContentFiles, ReadsOnlyWhatTheIndexListsAtTheSizeItGives) {
  TempDir dir;
  dir.Write("scenes/A.json", "{\"objects\": []}");
  dir.Write("scenes/B.json", "{}");
  WriteContentIndex(dir.Path());
  dir.Write("scenes/Late.json", "{}");                    // added after the index was written
  dir.Write("scenes/B.json", "{ }");                      // changed after it
  std::filesystem::remove(dir.Path() / "scenes/A.json");  // listed, then deleted
  const ContentFiles files(dir.Path().string());
  // Existence goes by the index and not by the disk: the deleted A.json still counts as there, and
  // Late.json does not although it is on disk.
  EXPECT_TRUE(files.Exists("scenes/A.json"));
  EXPECT_FALSE(files.Exists("scenes/Late.json"));
  // Absence is an ordinary answer and not an error. Only a file that is on disk without being
  // listed, such as Late.json below, makes the read throw.
  EXPECT_EQ(files.ReadText("scenes/None.json"), std::nullopt)
      << "neither listed nor there: just absent";
  struct Case {
    const char* file;
    const char* expected;
  };
  // B.json was indexed as "{}" with 2 bytes and then rewritten as "{ }" with 3, so its size alone
  // gives the change away.
  for (const Case& c :
       {Case{"scenes/A.json", "listed in content.index but cannot be read"},
        Case{"scenes/B.json", "has 3 bytes but content.index gives 2: the index is stale"},
        Case{"scenes/Late.json", "not listed in content.index: the index is stale"}}) {
    try {
      files.ReadText(c.file);
      // ADD_FAILURE records the failure and carries on, where FAIL would return and leave the
      // remaining cases untried.
      ADD_FAILURE() << c.file << " was read";
    } catch (const ContentError& e) {
      // The error names the content file that was asked for, even where the message is about the
      // index.
      EXPECT_EQ(e.File(), files.PathOf(c.file));
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(ContentFiles, AFolderWithoutAnIndexIsAContentErrorNamingTheIndex) {
  TempDir dir;
  dir.Write("game.json", "{}");
  // This stands outside the try block, so a missing index must not stop the construction; it is
  // reported by the first read.
  const ContentFiles files(dir.Path().string());
  try {
    files.ReadText("game.json");
    ADD_FAILURE() << "read without an index";
  } catch (const ContentError& e) {
    // The file at fault is the index, not game.json, which is there and readable.
    EXPECT_EQ(e.File(), files.PathOf("content.index"));
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ts::testing
