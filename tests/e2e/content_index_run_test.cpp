// The executable finds its content through the content index alone: it plays from a copy whose
// folders cannot be listed, and a missing, cut or stale index stops it with one line naming the
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace fs = std::filesystem;
namespace {

std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

fs::path CopyContent(const fs::path& to) {
  fs::copy(TS_CONTENT_DIR, to, fs::copy_options::recursive);
  return to;
}

void EditFile(const fs::path& file, const std::function<std::string(std::string)>& edit) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << edit(std::move(text));
}

// The index without the line of `path`; with `fixCount` its first line is made to agree.
std::string WithoutEntry(std::string index, const std::string& path, bool fixCount) {
  const auto at = index.find(" " + path + "\n");
  if (at == std::string::npos) return index;
  const auto start = index.rfind('\n', at) + 1;
  index.erase(start, at + path.size() + 2 - start);
  if (fixCount) {
    const auto space = index.rfind(' ', index.find('\n'));
    const int count = std::stoi(index.substr(space + 1));
    index = index.substr(0, space + 1) + std::to_string(count - 1) + index.substr(index.find('\n'));
  }
  return index;
}

TEST(ContentIndexRun, AMissingCutOrStaleIndexIsOneContentErrorNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* named;  // the file the error line names
    const char* says;
  };
  const Case cases[] = {
      {"index deleted", [](const fs::path& c) { fs::remove(c / "content.index"); }, "content.index",
       "missing"},
      {"a clip's entry deleted",
       [](const fs::path& c) {
         EditFile(c / "content.index",
                  [](std::string s) { return WithoutEntry(s, "Audio/BGM/title.ogg", false); });
       },
       "content.index", "an entry was removed"},
      {"a scene left out of a rebuilt index",
       [](const fs::path& c) {
         EditFile(c / "content.index",
                  [](std::string s) { return WithoutEntry(s, "scenes/NewTitle.json", true); });
       },
       "scenes/NewTitle.json", "not listed in content.index"},
      {"a scene changed after indexing",
       [](const fs::path& c) {
         EditFile(c / "scenes/NewTitle.json", [](std::string s) { return s + "\n"; });
       },
       "scenes/NewTitle.json", "the index is stale"},
      {"a listed sprite deleted", [](const fs::path& c) { fs::remove(c / "png/Title/logo.pix"); },
       "png/Title/logo.pix", "listed in content.index but cannot be read"},
  };
  for (const auto& c : cases) {
    GameRun run;
    const fs::path content = CopyContent(run.dir.Path() / "content");
    c.spoil(content);
    const auto r = run.Exec({"--headless", "--frames", "3", "--content", content.string()});
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.output;
    EXPECT_EQ(CountOf(r.output, "error: "), 1u) << c.what << ": " << r.output;
    const auto line = r.output.substr(std::min(r.output.size(), r.output.find("error: ")));
    EXPECT_NE(line.find(c.named), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << c.what << ": " << line;
  }
}

// The clips played in a run's trace, in order.
std::vector<std::string> ClipsPlayed(const GameRun& run, const std::string& trace) {
  std::vector<std::string> clips;
  for (auto& t : run.ReadJsonLines(trace))
    if (t["event"] == "audio.play") clips.push_back(t["clip"]);
  return clips;
}

// Puts permissions back on scope exit, so the folder can be cleaned up by a user who is not root.
struct ModeRestorer {
  fs::path root;
  ~ModeRestorer() {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
};

TEST(ContentIndexRun, ClearsStageOneWithItsMusicAndSoundsFromFoldersThatCannotBeListed) {
  // Root lists any folder: as root the run drops to an unprivileged user (a failure, not a skip,
  // when it cannot); any other user is already kept out of a folder without its read bit.
  std::string as;
  if (geteuid() == 0) {
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
    const auto drop = RunCommand(as + "sh -c 'test \"$(id -u)\" = 65534'");
    ASSERT_EQ(drop.exitCode, 0) << "cannot run as an unprivileged user: " << drop.output;
  }
  const std::string name = "Stage_01";
  const std::string solution = std::string(TS_CONTENT_DIR) + "/solutions/" + name + ".json";
  std::uint64_t last = 0;
  {
    std::ifstream in(solution);
    const auto script = nlohmann::json::parse(in);
    for (auto& e : script["events"]) last = std::max(last, e["frame"].get<std::uint64_t>());
  }
  const std::vector<std::string> play{"--headless", "--stage", "1", "--frames",
                                      std::to_string(last + 360)};

  // The same play over the build's own content, as the reference of what it sounds like.
  GameRun reference;
  std::vector<std::string> args = play;
  for (const std::string& a :
       {std::string("--input"), solution, std::string("--trace"), reference.PathOf("trace.jsonl")})
    args.push_back(a);
  ASSERT_EQ(reference.Exec(args).exitCode, 0);
  const auto expectedClips = ClipsPlayed(reference, "trace.jsonl");

  GameRun run;
  const fs::path root = run.dir.Path();
  ModeRestorer restore{root};
  const fs::path content = CopyContent(root / "content");
  fs::create_directories(root / "bin");
  fs::copy_file(TS_EXECUTABLE, root / "bin/tumblestack");
  fs::create_directories(root / "out");
  fs::permissions(root / "out", fs::perms::all);
  // Every folder of the copy may be passed through but not listed; every file may be read.
  std::vector<fs::path> folders{content};
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (e.is_directory())
      folders.push_back(e.path());
    else
      fs::permissions(e.path(),
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  for (auto& f : folders)
    fs::permissions(f, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);

  ASSERT_NE(RunCommand(as + "ls " + ShellQuote(content.string())).exitCode, 0)
      << "the copy's folders can be listed";
  ASSERT_NE(RunCommand(as + "ls " + ShellQuote((content / "Audio/BGM").string())).exitCode, 0);

  std::string cmd = as + ShellQuote((root / "bin/tumblestack").string());
  for (auto& a : play) cmd += " " + ShellQuote(a);
  for (const std::string& a :
       {std::string("--content"), content.string(), std::string("--input"),
        (content / "solutions" / (name + ".json")).string(), std::string("--data-dir"),
        (root / "out/data").string(), std::string("--trace"), (root / "out/trace.jsonl").string(),
        std::string("--dump"), "last:" + (root / "out/last.json").string()})
    cmd += " " + ShellQuote(a);
  const auto r = RunCommand(cmd);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("warning: "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("error: "), std::string::npos) << r.output;

  const auto dump = run.ReadJson("out/last.json");
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["isClear"], true);
  const auto clips = ClipsPlayed(run, "out/trace.jsonl");
  EXPECT_EQ(clips, expectedClips) << "the same music and sounds as from the build's content";
  EXPECT_NE(std::find(clips.begin(), clips.end(), "title"), clips.end()) << "no music";
  EXPECT_NE(std::find(clips.begin(), clips.end(), "TAP_ITEM_DOWN_SE"), clips.end())
      << "no drop sound";
}

}  // namespace
}  // namespace ts::testing
