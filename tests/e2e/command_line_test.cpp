/*
 * Runs the game executable with bad options, a broken content folder and --help, and checks the
 * exit status and the printed text. The expected status tells the outcomes apart: 1 for a refused
 * option, 2 for content that fails to load, 0 for help. Bad options form a table, and each row
 * gets its own run; the content test writes a tiny content folder and points the game at it with
 * --content.
 */
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

struct BadOption {
  // Only labels failure messages; no check depends on it.
  const char* what;
  std::vector<std::string> args;
  const char* named;  // the option the one line must name
};

TEST(CommandLine, BadOptionsGiveOneLineNamingThemAndStatusOne) {
  const BadOption cases[] = {
      {"unknown option", {"--bogus"}, "--bogus"},
      {"frames not a number", {"--headless", "--frames", "ten"}, "--frames"},
      {"bad size", {"--headless", "--size", "720by1280"}, "--size"},
      {"bad dt", {"--headless", "--dt", "-1"}, "--dt"},
      {"bad platform", {"--headless", "--platform", "amiga"}, "--platform"},
      {"bad ads mode", {"--headless", "--ads", "lots"}, "--ads"},
      {"bad screenshot", {"--headless", "--screenshot", "x:out.png"}, "--screenshot"},
      {"stage beyond the list", {"--headless", "--stage", "999", "--frames", "1"}, "--stage"},
  };
  for (const auto& c : cases) {
    GameRun run;
    const auto r = run.Exec(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << c.what << ": " << r.output;
    // One error line (a stage number is checked once the stage list is loaded, so the common
    // scene's own information lines may come before it).
    std::size_t errors = 0;
    // Each search resumes one character past the last hit: in "error: a\nerror: b" the hits are at
    // 0 and 9, so two are counted.
    for (std::size_t at = r.output.find("error: "); at != std::string::npos;
         at = r.output.find("error: ", at + 1))
      ++errors;
    EXPECT_EQ(errors, 1u) << c.what << ": " << r.output;
    EXPECT_EQ(r.output.find("warning: "), std::string::npos) << c.what << ": " << r.output;
  }
}

TEST(CommandLine, ContentErrorNamesFileObjectAndFieldWithStatusTwo) {
  GameRun run;
  run.dir.Write("content/game.json", R"({"firstScene": "Broken"})");
  // The bad value sits on a nested object, so the error has to give the path from the root,
  // Root/Kid, and not just Kid.
  run.dir.Write(
      "content/scenes/Broken.json",
      R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "StageData", "StartTiming": "SOON"}]}]}]})");
  // Must follow both writes: a scene changed after indexing is reported as stale, also with status
  // 2, and the field would not be reached.
  WriteContentIndex(run.PathOf("content"));
  const auto r = run.Exec({"--headless", "--frames", "1", "--content", run.PathOf("content")});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("scenes/Broken.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Root/Kid"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("StageData.StartTiming"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpListsTheOptions) {
  GameRun run;
  const auto r = run.Exec({"--help"}, false);
  EXPECT_EQ(r.exitCode, 0);
  // EXPECT lets the loop go on, so one run reports every option absent from the help.
  for (const char* o : {"--headless", "--frames", "--stage", "--screenshot", "--dump", "--trace",
                        "--platform", "--debug"})
    EXPECT_NE(r.output.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace ts::testing
