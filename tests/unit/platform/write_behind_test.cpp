// Files replaced on the writing thread must end with the newest text handed in for them, never
// an older one, and nothing handed in may be lost: not at a flush, not when the writer goes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/WriteBehind.h"
#include "tests/support/TestWorld.h"

namespace ts {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteBehind, ATextNotStartedIsOvertakenByTheNewestForItsFileAndEveryFileLands) {
  testing::TempDir dir;
  const auto a = dir.Path() / "a.txt", b = dir.Path() / "b.txt";
  WriteBehind writer;
  // The first replacement is held inside the writing thread while more are handed in.
  std::mutex m;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> started{0};
  const auto hold = [&](WriteStep step) {
    if (step != WriteStep::CreateTemporary) return false;
    ++started;
    std::unique_lock lock(m);
    released.wait(lock, [&] { return release; });
    return false;
  };
  writer.Replace(a, "1", hold);
  while (started == 0) std::this_thread::yield();
  writer.Replace(a, "2", hold);
  writer.Replace(b, "x");
  writer.Replace(a, "3", hold);
  EXPECT_TRUE(writer.Busy());
  {
    std::lock_guard lock(m);
    release = true;
  }
  released.notify_all();
  writer.Flush();
  EXPECT_FALSE(writer.Busy());
  EXPECT_EQ(Read(a), "3");
  EXPECT_EQ(Read(b), "x");
  EXPECT_EQ(started, 2) << "\"2\" never started: \"3\" took its place in the queue";
  const auto done = writer.TakeFinished();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[0].text, "1");
  EXPECT_EQ(done[1].text, "3");
  EXPECT_EQ(done[2].path, b);
  for (const auto& d : done) EXPECT_EQ(d.error, "") << d.path;
  EXPECT_TRUE(writer.TakeFinished().empty()) << "each outcome is handed back once";

  // A replacement that fails comes back with its reason, and the file is left as it was.
  writer.Replace(a, "4", [](WriteStep step) { return step == WriteStep::Rename; });
  writer.Replace(dir.Path() / "no such folder" / "c.txt", "y");
  writer.Flush();
  const auto failed = writer.TakeFinished();
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].error, "interrupted at replacing the file");
  EXPECT_NE(failed[1].error, "");
  EXPECT_EQ(Read(a), "3");
}

TEST(WriteBehind, ItsEndWaitsForWhatWasHandedIn) {
  testing::TempDir dir;
  const auto path = dir.Path() / "last.txt";
  {
    WriteBehind writer;
    for (int i = 0; i < 20; ++i) writer.Replace(path, std::string(1000, char('a' + i)));
  }
  EXPECT_EQ(Read(path), std::string(1000, 't'));
}

}  // namespace
}  // namespace ts
