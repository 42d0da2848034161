// The game built as a shared library with SDL's entry point, run the way SDL's Android activity
// runs it: loaded, then SDL_main called.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

// Exec always starts TS_EXECUTABLE, so the command is built here instead: the loader comes first,
// then the library it is given, then the game's own options. Both the data directory and the dump
// lie under the run's temporary directory, which lets ReadJson find the result.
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
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = pclose(p);
  // Checking the exit before reading the dump makes a failed run report the program's output
  // instead of a JSON parse exception.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  ASSERT_EQ(WEXITSTATUS(status), 0) << output;
  const auto dump = run.ReadJson("last.json");
  // The dump is taken at the last frame, so its number equals the 8 passed to --frames.
  EXPECT_EQ(dump["frame"], 8);
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["state"], "PLAY");
}

}  // namespace
}  // namespace ts::testing
