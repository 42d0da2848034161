// The game built as a shared library with SDL's entry point, run the way SDL's Android activity
// runs it: loaded, then SDL_main called.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

TEST(AndroidLibrary, SdlMainOfTheLoadedLibraryPlaysAStage) {
  GameRun run;
  std::string cmd = ShellQuote(TS_SDL_MAIN_LOADER) + " " + ShellQuote(TS_ANDROID_LIBRARY);
  const std::vector<std::string> args{"--headless",
                                      "--stage",
                                      "1",
                                      "--frames",
                                      "8",
                                      "--platform",
                                      "android",
                                      "--data-dir",
                                      run.PathOf("data"),
                                      "--dump",
                                      "last:" + run.PathOf("last.json")};
  for (const std::string& a : args) cmd += " " + ShellQuote(a);
  const RunResult r = RunCommand(cmd);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = run.ReadJson("last.json");
  EXPECT_EQ(dump["frame"], 8);
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["state"], "PLAY");
}

}  // namespace
}  // namespace ts::testing
