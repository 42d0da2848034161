// The save file end to end: a run that changes nothing leaves the file as it was (same inode,
// same modification time), and a run that changes the progress still replaces it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

struct FileStamp {
  ino_t inode = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(SaveFile, ARunThatChangesNothingLeavesItUntouchedAndAClearStillLands) {
  GameRun run;
  const std::string file = run.PathOf("data/Tumblestack Team.Tumblestack.savedata.json");
  const std::vector<std::string> idle{"--headless", "--frames", "5"};

  auto r = run.Exec(idle);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const FileStamp first = StampOf(file);
  ASSERT_NE(first.inode, 0u) << "the first run writes the save file";
  const std::string firstBytes = Bytes(file);

  r = run.Exec(idle);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StampOf(file), first) << "a start and quit with no change rewrote the file";
  EXPECT_EQ(Bytes(file), firstBytes);

  r = run.Exec({"--headless", "--stage", "1", "--input",
                std::string(TS_CONTENT_DIR) + "/solutions/Stage_01.json", "--frames", "720"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(StampOf(file).inode, first.inode) << "the clear was not saved";
  EXPECT_NE(Bytes(file), firstBytes);

  // The cleared progress read back and left unchanged is not rewritten either.
  const FileStamp cleared = StampOf(file);
  r = run.Exec(idle);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StampOf(file), cleared);
}

}  // namespace
}  // namespace ts::testing
