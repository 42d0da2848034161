// The player's files against a failing phone and a hostile neighbour: a save that cannot be
// read is never replaced, links planted beside the save or in place of the analytics file are
// never written through, and bad command lines are one line and status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

const std::string kSaveName = "Tumblestack Team.Tumblestack.savedata.json";

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A run as a user for whom the file's permissions deny reading: as root (CI), through setpriv
// to the unprivileged "nobody" user; otherwise as ourselves. Root itself reads anything, so the
// case would prove nothing there: a setpriv that does not work fails the test.
std::string AsUnprivileged() {
  if (::geteuid() != 0) return "";
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  EXPECT_EQ(std::system((setpriv + "true").c_str()), 0)
      << "cannot drop to another user with setpriv";
  return setpriv;
}

TEST(HostileFiles, ASaveFileThatCannotBeReadIsLeftExactlyAsItIs) {
  GameRun run;
  const auto data = run.dir.Path() / "data";
  std::filesystem::create_directories(data);
  const auto save = data / kSaveName;
  const std::string progress =
      "\xEF\xBB\xBF{\"keys\":[\"save\"],\"values\":[\"{\\\"isInit\\\":true,\\\"BlockStatuses\\\":["
      "0,2,2,1,0,0]}\"]}\n";
  std::ofstream(save, std::ios::binary) << progress;
  std::filesystem::permissions(save, std::filesystem::perms::none);
  // Everyone may write in the folder: only the file's own permissions keep it out of reach.
  std::filesystem::permissions(run.dir.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(data, std::filesystem::perms::all);

  // The other user may not reach into the build tree (a checkout under a private folder): the
  // program and its content run from copies in the test's own folder.
  const auto program = run.dir.Path() / "tumblestack";
  std::filesystem::copy_file(TS_EXECUTABLE, program);
  std::filesystem::copy(TS_CONTENT_DIR, run.dir.Path() / "content",
                        std::filesystem::copy_options::recursive);
  const std::string prefix = AsUnprivileged();
  const std::string cmd = prefix + ShellQuote(program.string()) +
                          " --headless --frames 30 --content " +
                          ShellQuote((run.dir.Path() / "content").string()) + " --data-dir " +
                          ShellQuote(data.string());
  const RunResult r = RunCommand(cmd);
  const std::string& output = r.output;
  EXPECT_EQ(r.exitCode, 0) << output;

  std::filesystem::permissions(
      save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Bytes(save), progress) << "the progress on disk is untouched";
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
  EXPECT_NE(output.find("warning: save file " + save.string() +
                        " cannot be read (Permission denied); playing on "
                        "without saving, the file is left as it is"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("error: "), std::string::npos) << output;
}

TEST(HostileFiles, LinksBesideTheSaveAndInPlaceOfTheAnalyticsFileAreNeverWrittenThrough) {
  // (Each event's refusal is checked in the analytics tests; here the whole game runs beside them.)
  GameRun run;
  const auto data = run.dir.Path() / "data";
  std::filesystem::create_directories(data);
  const auto target = run.dir.Path() / "outside.txt";
  std::ofstream(target) << "precious";
  auto tmp = data / kSaveName;
  tmp += ".tmp";
  std::filesystem::create_symlink(target, tmp);
  std::filesystem::create_symlink(target, data / "analytics.jsonl");
  // Into a stage and through its start, so that analytics events are sent; the run ends with a
  // save.
  const auto r = run.Exec({"--headless", "--stage", "1", "--frames", "120"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Bytes(target), "precious");
  EXPECT_TRUE(std::filesystem::exists(data / kSaveName)) << r.output;
  EXPECT_TRUE(std::filesystem::is_symlink(data / "analytics.jsonl")) << "left as it is";
}

TEST(HostileFiles, ASaveOrSettingsFilePlantedAsALinkIsNeverReadThrough) {
  const struct {
    const char* what;
    const char* name;
    const char* said;
  } cases[] = {
      {"the save", "Tumblestack Team.Tumblestack.savedata.json",
       "(cannot be read: a link stands in its place); starting as a first run"},
      {"the settings", "settings.json", "(cannot be read: a link stands in its place)"},
  };
  for (const auto& c : cases) {
    GameRun run;
    const auto data = run.dir.Path() / "data";
    std::filesystem::create_directories(data);
    const auto target = run.dir.Path() / "outside.txt";
    std::ofstream(target) << "private words";
    std::filesystem::create_symlink(target, data / c.name);
    const auto r = run.Exec({"--headless", "--stage", "1", "--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.what << ": " << r.output;
    EXPECT_EQ(r.output.find("private"), std::string::npos) << c.what << ": " << r.output;
    EXPECT_EQ(Bytes(target), "private words") << c.what;
  }
}

TEST(HostileFiles, AFifoInPlaceOfAFileTheGameReadsIsRefusedWithoutWaitingForAWriter) {
  const struct {
    const char* what;
    const char* fifo;  // in the run's folder
    std::vector<std::string> args;
    int exitCode;
    const char* said;  // in the output; the analytics refuse their events quietly
  } cases[] = {
      {"the save",
       "data/Tumblestack Team.Tumblestack.savedata.json",
       {},
       0,
       "(cannot be read: not a regular file); starting as a first run"},
      {"the settings", "data/settings.json", {}, 0, "(cannot be read: not a regular file)"},
      {"the analytics file", "data/analytics.jsonl", {}, 0, ""},
      {"an input script", "in.json", {"--input", "in.json"}, 1, "in.json"},
  };
  for (const auto& c : cases) {
    GameRun run;
    std::filesystem::create_directories(run.dir.Path() / "data");
    const auto fifo = run.dir.Path() / c.fifo;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << c.what;
    // A reader that waited would wait for ever: the time limit turns that into a failure.
    std::string cmd = "cd " + ShellQuote(run.dir.Path().string()) + " && timeout 60 " +
                      ShellQuote(TS_EXECUTABLE) +
                      " --data-dir data --headless --stage 1 --frames 120";
    for (const auto& a : c.args) cmd += " " + ShellQuote(a);
    const RunResult r = RunCommand(cmd);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.what << ": " << r.output;
  }
}

// Whether some process holds the data directory's lock now.
bool LockHeld(const std::filesystem::path& data) {
  const int fd = ::open((data / "instance.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Waits (up to a minute) until the lock is held or free, as `held` says.
bool WaitForLock(const std::filesystem::path& data, bool held) {
  for (int i = 0; i < 3000; ++i) {
    if (LockHeld(data) == held) return true;
    ::usleep(20'000);
  }
  return false;
}

TEST(HostileFiles, ASecondInstanceOnTheSameDataDirectorySaysSoOnceAndPlaysWithoutSaving) {
  GameRun run;
  const auto data = run.dir.Path() / "data";
  const auto save = data / kSaveName;
  // The first instance: a long run on the title, started in the background and ended below.
  const std::string first = ShellQuote(TS_EXECUTABLE) + " --data-dir " + ShellQuote(data.string()) +
                            " --headless --frames 1000000000 >" +
                            ShellQuote(run.PathOf("first.txt")) + " 2>&1 & echo $!";
  const RunResult started = RunCommand(first);
  const pid_t pid = static_cast<pid_t>(std::stol(started.output));
  // Ended whatever happens below, so a failing check never leaves it running.
  const struct Ender {
    pid_t pid;
    ~Ender() { ::kill(pid, SIGKILL); }
  } ender{pid};
  ASSERT_TRUE(WaitForLock(data, true)) << Bytes(run.PathOf("first.txt"));

  // The second, through a stage and its end: it would write the whole map at its exit.
  const auto second = run.Exec({"--headless", "--stage", "1", "--frames", "120"});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  const std::string said = "warning: data directory " + data.string() +
                           ": another instance of the game is using it; playing without saving";
  EXPECT_NE(second.output.find(said), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("warning: data directory", second.output.find(said) + 1),
            std::string::npos)
      << "said once: " << second.output;
  EXPECT_FALSE(std::filesystem::exists(save)) << "the second instance wrote the save";

  ::kill(pid, SIGKILL);
  ASSERT_TRUE(WaitForLock(data, false)) << "the lock goes with the process";
  EXPECT_EQ(Bytes(run.PathOf("first.txt")).find("another instance"), std::string::npos);

  // Alone again: the next run saves.
  const auto third = run.Exec({"--headless", "--stage", "1", "--frames", "120"});
  EXPECT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(third.output.find("another instance"), std::string::npos) << third.output;
  EXPECT_TRUE(std::filesystem::exists(save)) << third.output;
}

TEST(HostileFiles, BadFrameNumbersAndUnreachableOutputsAreOneLineAndStatusOne) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {"frames beyond 64 bits", {"--headless", "--frames", "18446744073709551616"}, "--frames"},
      {"frames zero", {"--headless", "--frames", "0"}, "--frames"},
      {"a dump frame beyond 64 bits",
       {"--headless", "--frames", "1", "--dump", "18446744073709551616:d.json"},
       "--dump"},
      {"a screenshot frame beyond 64 bits",
       {"--headless", "--screenshot", "99999999999999999999999:s.png"},
       "--screenshot"},
      {"a screenshot after the last frame",
       {"--headless", "--frames", "5", "--screenshot", "10:s.png"},
       "--screenshot"},
      {"a dump after the last frame",
       {"--headless", "--frames", "5", "--dump", "6:d.json"},
       "--dump"},
      {"an unwritable log",
       {"--headless", "--frames", "1", "--log", "/nonexistent/folder/log.txt"},
       "--log"},
      {"a log on a full disk", {"--headless", "--frames", "1", "--log", "/dev/full"}, "--log"},
      {"a trace on a full disk",
       {"--headless", "--frames", "1", "--trace", "/dev/full"},
       "--trace"},
      {"an unwritable dump",
       {"--headless", "--frames", "2", "--dump", "1:/nonexistent/folder/d.json"},
       "/nonexistent/folder/d.json"},
      {"an unwritable screenshot",
       {"--headless", "--frames", "2", "--screenshot", "1:/nonexistent/folder/s.png"},
       "/nonexistent/folder/s.png"},
      {"an unwritable last screenshot",
       {"--headless", "--frames", "2", "--screenshot", "/nonexistent/folder/s.png"},
       "/nonexistent/folder/s.png"},
  };
  for (const auto& c : cases) {
    GameRun run;
    const auto r = run.Exec(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << c.what << ": " << r.output;
    std::size_t errors = 0;
    for (auto at = r.output.find("error: "); at != std::string::npos;
         at = r.output.find("error: ", at + 1))
      ++errors;
    EXPECT_EQ(errors, 1u) << c.what << ": " << r.output;
  }
}

TEST(HostileFiles, AnOptionErrorReachesTheLogFileToo) {
  GameRun run;
  const auto r = run.Exec(
      {"--headless", "--log", run.PathOf("log.txt"), "--frames", "5", "--dump", "9:d.json"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(Bytes(run.PathOf("log.txt")).rfind("error: --dump: ", 0), 0u)
      << Bytes(run.PathOf("log.txt"));
}

TEST(HostileFiles, AnInputScriptPointingFarOffTheScreenPlaysOn) {
  // The aim guide casts a ray from the pointer: far out, its end would round back to its start.
  GameRun run;
  std::ofstream(run.PathOf("far.json")) << R"({"events": [
    {"frame": 60, "type": "down", "x": 360, "y": 1e15},
    {"frame": 62, "type": "move", "x": 360, "y": 1e15},
    {"frame": 70, "type": "move", "x": 300, "y": -1e19},
    {"frame": 80, "type": "up", "x": 300, "y": -1e19}]})";
  const auto r = run.Exec(
      {"--headless", "--stage", "1", "--frames", "100", "--input", run.PathOf("far.json")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("error: "), std::string::npos) << r.output;
}

TEST(HostileFiles, ASceneNameLeavingTheContentFolderIsAContentError) {
  GameRun run;
  const auto r = run.Exec({"--headless", "--frames", "1", "--scene", "../../x"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(
      r.output.find(
          "error: scenes/../../x.json: object '-': field '-': the name leaves the content folder"),
      std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace ts::testing
