// The debug overlay end to end: --debug puts it on top of every screen, once per run; its "Open
// all stages" lands on the title and opens every stage of the stage select screen; without the
// option nothing of it is loaded or active.
#include <gtest/gtest.h>

#include <set>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

const std::set<std::string> kDebugTypes = {"DebugStart",  "DebugMenu",     "OpenDebugMenu",
                                           "CheckMemory", "ResetSaveData", "StageAllOpen"};

std::vector<std::string> SceneLoads(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> loads;
  for (auto& t : trace)
    if (t["event"] == "scene.load")
      loads.push_back(t["name"].get<std::string>() + ":" + t["mode"].get<std::string>());
  return loads;
}

// The scene's name at the head of a dump path.
std::string SceneOf(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// The debug components of a dump, each as "type:active".
std::multiset<std::string> DebugComponents(const nlohmann::json& dump) {
  std::multiset<std::string> found;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    for (auto& c : o["components"])
      if (kDebugTypes.count(c["type"].get<std::string>()))
        found.insert(c["type"].get<std::string>() +
                     (o["activeInHierarchy"].get<bool>() ? ":active" : ":inactive"));
  });
  return found;
}

// Stage slots of the persistent object's stage list, slot 0 (never played) left out.
int ShippedStageCount() {
  std::ifstream in(std::string(TS_CONTENT_DIR) + "/templates/Persistent.json");
  const auto j = nlohmann::json::parse(in);
  for (auto& c : j["components"])
    if (c["type"] == "SceneListData") return static_cast<int>(c["StageList"].size()) - 1;
  return 0;
}

TEST(DebugOverlay, OpenAllStagesFromTheTitleOpensEveryStageOfTheSelectScreen) {
  GameRun run;
  const auto r =
      run.Exec({"--headless", "--debug", "--frames", "130", "--input",
                std::string(TS_SOURCE_DIR) + "/tests/e2e/scripts/debug_open_all_stages.json",
                "--trace", run.PathOf("trace.jsonl"), "--dump", "last:" + run.PathOf("last.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The overlay comes once; "Open all stages" lands on the title, whose start leads to the select.
  EXPECT_EQ(SceneLoads(run.ReadJsonLines("trace.jsonl")),
            (std::vector<std::string>{"NewTitle:single", "Debug:additive", "NewTitle:single",
                                      "StageSelect:single"}));

  const auto dump = run.ReadJson("last.json");
  int shown = 0;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    for (auto& c : o["components"]) {
      if (c["type"] != "InitSelectButton") continue;
      const int num = c["num"];
      if (!o["activeInHierarchy"].get<bool>()) continue;  // beyond the saved stages
      ++shown;
      for (auto& look : o["children"]) {
        const std::string name = look["name"];
        if (name == "Normal") {
          EXPECT_TRUE(look["active"].get<bool>()) << "stage " << num << " open";
        } else if (name == "Lock" || name == "Clear") {
          EXPECT_FALSE(look["active"].get<bool>()) << "stage " << num << " " << name;
        }
      }
    }
  });
  EXPECT_EQ(shown, ShippedStageCount()) << "every shipped stage";

  // One overlay, alive in the persistent scene, its menu still open after the scene changes.
  std::multiset<std::string> overlay;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string& path) {
    for (auto& c : o["components"])
      if (c["type"] == "DebugMenu" || c["type"] == "OpenDebugMenu") {
        overlay.insert(c["type"].get<std::string>() + "@" + SceneOf(path));
        if (c["type"] == "OpenDebugMenu") {
          EXPECT_EQ(c["isOpen"], false) << "closed again by the script";
        }
      }
  });
  EXPECT_EQ(overlay, (std::multiset<std::string>{"DebugMenu@DontDestroyOnLoad",
                                                 "OpenDebugMenu@DontDestroyOnLoad"}));
}

struct Launch {
  const char* name;
  std::vector<std::string> args;
};

class DebugOption : public ::testing::TestWithParam<Launch> {};

TEST_P(DebugOption, PutsTheOverlayOnTopOnceAndOnlyWhenAskedFor) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "--debug" : "without --debug");
    GameRun run;
    std::vector<std::string> args = GetParam().args;
    for (const char* a : {"--headless", "--frames", "12", "--trace"}) args.push_back(a);
    args.push_back(run.PathOf("trace.jsonl"));
    args.push_back("--dump");
    args.push_back("last:" + run.PathOf("last.json"));
    if (debug) args.push_back("--debug");
    const auto r = run.Exec(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int debugLoads = 0;
    for (auto& load : SceneLoads(run.ReadJsonLines("trace.jsonl")))
      debugLoads += load == "Debug:additive";
    EXPECT_EQ(debugLoads, debug ? 1 : 0);
    const auto found = DebugComponents(run.ReadJson("last.json"));
    if (debug) {
      EXPECT_EQ(found,
                (std::multiset<std::string>{"DebugStart:active", "DebugMenu:active",
                                            "OpenDebugMenu:active", "CheckMemory:inactive",
                                            "ResetSaveData:inactive", "StageAllOpen:inactive"}));
    } else {
      EXPECT_EQ(found, std::multiset<std::string>{"DebugStart:inactive"});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, DebugOption,
                         ::testing::Values(Launch{"FirstScene", {}},
                                           Launch{"Scene", {"--scene", "StageSelect"}},
                                           Launch{"Stage", {"--stage", "2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
