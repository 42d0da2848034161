// What the executable needs loaded before main: the mixer and its decoders are opened only when
// an audio device is, so the executable does not name them.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

TEST(Linking, TheExecutableDoesNotNeedTheMixerLibrary) {
  const RunResult r = RunCommand("readelf -d " + ShellQuote(TS_EXECUTABLE));
  const std::string& out = r.output;
  if (r.exitCode != 0) GTEST_SKIP() << "readelf: " << out;
  ASSERT_NE(out.find("(NEEDED)"), std::string::npos) << out;
  EXPECT_NE(out.find("libSDL2-2.0"), std::string::npos) << out;
  EXPECT_EQ(out.find("SDL2_mixer"), std::string::npos) << out;
}

}  // namespace
}  // namespace ts::testing
