/*
 * Checks that settings live in one JSON file that is read on construction and rewritten by a
 * successful SetFloat. Most tests follow the same path: prepare a folder, construct StoredSettings
 * on it, change a value, then construct a second object on the same file to see what really
 * reached the disk. Damaged input must cost no more than the stored values: it is reported, moved
 * aside under another name and replaced by a good file at the next write. Tests that expect log
 * lines silence stderr while they provoke them and read the lines through LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

// Reads in binary so that the bytes compare exactly, with no line-end translation; a file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StoredSettings, ValuesSurviveARestart) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  {
    StoredSettings settings(file);
    settings.SetFloat("BGM_VOLUME_KEY", 0.25f);
    settings.SetFloat("SE_VOLUME_KEY", 0.3f);  // not exact in binary: must come back bit for bit
    // Setting a key again replaces its value, so 0.7 is what the next run must read.
    settings.SetFloat("SE_VOLUME_KEY", 0.7f);
  }
  const StoredSettings again(file);
  EXPECT_TRUE(again.HasKey("BGM_VOLUME_KEY"));
  EXPECT_EQ(again.GetFloat("BGM_VOLUME_KEY", 1.0f), 0.25f);
  EXPECT_EQ(again.GetFloat("SE_VOLUME_KEY", 1.0f), 0.7f);
  // Written whole each time, nothing left beside it.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp"));
  EXPECT_TRUE(nlohmann::json::parse(ReadAll(file)).is_object());
}

TEST(StoredSettings, AnAbsentKeyGivesTheDefaultAndWritesNothing) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  const StoredSettings settings(file);
  EXPECT_FALSE(settings.HasKey("BGM_VOLUME_KEY"));
  EXPECT_EQ(settings.GetFloat("BGM_VOLUME_KEY", 1.0f), 1.0f);
  // A different default on the second call shows that the first lookup did not store its own: had
  // it done so, this would give 1.0.
  EXPECT_EQ(settings.GetFloat("BGM_VOLUME_KEY", 0.5f), 0.5f);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(StoredSettings, ALeftoverTemporaryFileFromACrashIsIgnoredAndReplaced) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  dir.Write("settings.json", R"({"BGM_VOLUME_KEY": 0.5})");
  // JSON cut off in the middle of a key, as an interrupted write would leave it. Only
  // settings.json may be read, so 0.5 still comes back, and the next write must leave no temporary
  // file behind.
  dir.Write("settings.json.tmp", R"({"BGM_VOL)");
  StoredSettings settings(file);
  EXPECT_EQ(settings.GetFloat("BGM_VOLUME_KEY", 1.0f), 0.5f);
  settings.SetFloat("SE_VOLUME_KEY", 0.1f);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp"));
  const StoredSettings again(file);
  EXPECT_EQ(again.GetFloat("BGM_VOLUME_KEY", 1.0f), 0.5f);
  EXPECT_EQ(again.GetFloat("SE_VOLUME_KEY", 1.0f), 0.1f);
}

class DamagedSettingsFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedSettingsFiles, AreReadAsEmptyWithAWarningAndKeptAside) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  dir.Write("settings.json", GetParam());
  LogCapture log;
  Log::SetStderrEnabled(false);
  StoredSettings settings(file);
  // Switched back on before the checks, because a failed ASSERT returns at once and would
  // otherwise leave stderr off for later tests.
  Log::SetStderrEnabled(true);

  EXPECT_FALSE(settings.HasKey("BGM_VOLUME_KEY"));
  EXPECT_EQ(settings.GetFloat("BGM_VOLUME_KEY", 1.0f), 1.0f);
  ASSERT_EQ(log.Lines().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the line may vary with the kind of damage.
  EXPECT_EQ(log.Lines()[0].rfind("warning: stored settings '" + file.string() + "' are damaged", 0),
            0u)
      << log.Lines()[0];
  EXPECT_EQ(ReadAll(dir.Path() / "settings.json.damaged"), GetParam());

  // A new value starts a good file; the damaged one stays.
  settings.SetFloat("BGM_VOLUME_KEY", 0.5f);
  EXPECT_EQ(StoredSettings(file).GetFloat("BGM_VOLUME_KEY", 1.0f), 0.5f);
  EXPECT_EQ(ReadAll(dir.Path() / "settings.json.damaged"), GetParam());
}

// Not all of these are broken JSON. The array parses but is no object, "loud" is no number, and
// 1e300 fits a double but lies far above the float limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(StoredSettings, DamagedSettingsFiles,
                         ::testing::Values("", "{\"BGM_VOLUME_KEY\": 0.", "[0.5, 1]",
                                           "{\"BGM_VOLUME_KEY\": \"loud\"}",
                                           "{\"BGM_VOLUME_KEY\": 1e300}", "\x01\xff\xfe"));

// Text no writer of settings makes, which once stopped the game at every start.
const std::string kDeepSettings = std::string(100000, '[') + std::string(100000, ']');
// The parameters are bare pointers, so the nested text lives in a namespace-scope string that
// outlasts the tests. 1e400 overflows even a double, while -1e39 overflows only a float.
INSTANTIATE_TEST_SUITE_P(Hostile, DamagedSettingsFiles,
                         ::testing::Values(kDeepSettings.c_str(), "{\"BGM_VOLUME_KEY\": 1e400}",
                                           "{\"SE_VOLUME_KEY\": -1e39}"));

TEST(StoredSettings, AnEarlierDamagedCopyIsNotOverwritten) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  Log::SetStderrEnabled(false);
  dir.Write("settings.json", "first");
  // Braces make a temporary that reads the file and is gone at once; with parentheses the line
  // would declare a variable named file instead.
  StoredSettings{file};
  dir.Write("settings.json", "second");
  StoredSettings{file};
  Log::SetStderrEnabled(true);
  // The first copy keeps the plain name and the second takes the suffix .1, so neither damaged
  // text is lost.
  EXPECT_EQ(ReadAll(dir.Path() / "settings.json.damaged"), "first");
  EXPECT_EQ(ReadAll(dir.Path() / "settings.json.damaged.1"), "second");
}

TEST(StoredSettings, AFailedWriteIsLoggedNamingTheFileAndTheValueIsKeptForTheRun) {
  TempDir dir;
  const auto file = dir.Path() / "gone" / "settings.json";  // its folder does not exist
  LogCapture log;
  Log::SetStderrEnabled(false);
  StoredSettings settings(file);
  settings.SetFloat("SE_VOLUME_KEY", 0.5f);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(settings.GetFloat("SE_VOLUME_KEY", 1.0f), 0.5f);
  // Exactly one line: constructing on an absent file is silent, and only the failed write reports.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(
      log.Lines()[0].rfind("error: stored settings '" + file.string() + "' cannot be written", 0),
      0u)
      << log.Lines()[0];
}

TEST(StoredSettings, ANonFiniteValueIsRefused) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  LogCapture log;
  Log::SetStderrEnabled(false);
  StoredSettings settings(file);
  settings.SetFloat("BGM_VOLUME_KEY", 0.5f);
  // JSON has no way to write NaN. The refusal must leave the earlier 0.5 both in memory and on
  // disk, and log once.
  settings.SetFloat("BGM_VOLUME_KEY", std::numeric_limits<float>::quiet_NaN());
  Log::SetStderrEnabled(true);
  EXPECT_EQ(settings.GetFloat("BGM_VOLUME_KEY", 1.0f), 0.5f);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(StoredSettings(file).GetFloat("BGM_VOLUME_KEY", 1.0f), 0.5f);
}

}  // namespace
}  // namespace ts::testing
