/*
 * Checks the platform layer against real folders, a scripted clock and the running system's own
 * figures. The folder tests call PrepareDataDirectory directly; those that change process-wide
 * state, the working directory or XDG_DATA_HOME, put it back before checking the result. The
 * AppServices tests install the platform into a TestWorld over a temporary folder and work through
 * the reference InstallPlatform returns. Pacing feeds that object's target rate to a FramePacer
 * whose clock advances by its own delays, so no real time passes. The memory tests compare live
 * system figures and therefore allow margins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/platform/InstallPlatform.h"
#include "engine/platform/ProcessFacts.h"
#include "engine/platform/detail/DataDirectory.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

TEST(DataDirectory, AMissingOverrideIsCreatedWithItsParents) {
  TempDir dir;
  const auto wanted = dir.Path() / "a" / "b" / "c";
  const std::string got = PrepareDataDirectory(BuildIdentity(), wanted.string() + "/");
  EXPECT_EQ(got, wanted.string()) << "no trailing separator";
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_EQ(PrepareDataDirectory(BuildIdentity(), wanted.string()), got)
      << "an existing folder is fine";
}

TEST(DataDirectory, ARelativeOverrideBecomesAbsolute) {
  TempDir dir;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const std::string got = PrepareDataDirectory(BuildIdentity(), "data/./here");
  // The working directory belongs to the whole process: left here, relative paths in later tests
  // would resolve under this folder.
  std::filesystem::current_path(before);
  // The comparison is on strings, so the "." in "data/./here" must be gone and not merely lead to
  // the same folder.
  EXPECT_EQ(got, (dir.Path() / "data" / "here").string());
}

TEST(DataDirectory, AFileInTheWayIsAnErrorNamingTheFolder) {
  TempDir dir;
  dir.Write("taken", "a file, not a folder");
  const std::string wanted = (dir.Path() / "taken").string();
  try {
    PrepareDataDirectory(BuildIdentity(), wanted);
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
    FAIL() << "a file was taken for a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("data directory '" + wanted + "'"), std::string::npos)
        << e.what();
  }
}

#if defined(__linux__) && !defined(__ANDROID__)
// SDL's per-user folder lives under XDG_DATA_HOME on Linux; point it at a temporary folder.
TEST(DataDirectory, WithoutAnOverrideItIsTheUsersFolderForCompanyAndProduct) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv gave. An empty optional keeps "was
  // unset" apart from "was set to nothing", so the right one is restored.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
  const AppIdentity identity{"Some Company", "Some Product"};
  const std::string got = PrepareDataDirectory(identity, "");
  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(got, (dir.Path() / "Some Company" / "Some Product").string());
  EXPECT_TRUE(std::filesystem::is_directory(got));
}
#endif

TEST(AppServices, InstalledOverTheDataDirectoryWithTheBuildsNames) {
  TestWorld w;
  TempDir dir;
  // Not created here, so finding the folder later shows that the install made it.
  const auto data = dir.Path() / "fresh";
  AppServices& app = InstallPlatform(w.E(), PlatformSettings{data.string()});
  EXPECT_EQ(w.E().Module<AppServices>(), &app);
  EXPECT_EQ(app.DataDirectory(), data.string());
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(app.CompanyName(), TS_TEST_COMPANY_NAME);
  EXPECT_EQ(app.ProductName(), TS_TEST_PRODUCT_NAME);

  app.Settings().SetFloat("SE_VOLUME_KEY", 0.5f);
  // No save call comes between, so setting a value must itself write the file.
  EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
  EXPECT_THROW(InstallPlatform(w.E(), PlatformSettings{data.string()}), std::logic_error);
}

TEST(AppServices, TheStoredSettingsOfAnEarlierRunAreRead) {
  TempDir dir;
  {
    // The first world ends with this block, so the value can reach the second one only through the
    // folder.
    TestWorld w;
    InstallPlatform(w.E(), PlatformSettings{dir.Path().string()})
        .Settings()
        .SetFloat("BGM_VOLUME_KEY", 0.2f);
  }
  TestWorld w;
  // The fallback 1.0 differs from the stored 0.2, so a lost setting cannot pass. The exact
  // comparison also needs the float to survive storage unchanged.
  EXPECT_EQ(InstallPlatform(w.E(), PlatformSettings{dir.Path().string()})
                .Settings()
                .GetFloat("BGM_VOLUME_KEY", 1.0f),
            0.2f);
}

TEST(AppServices, QuitAsksTheEngineToQuit) {
  TestWorld w;
  TempDir dir;
  AppServices& app = InstallPlatform(w.E(), PlatformSettings{dir.Path().string()});
  EXPECT_FALSE(w.E().QuitRequested());
  app.Quit();
  EXPECT_TRUE(w.E().QuitRequested());
}

// A clock in microseconds that moves only while the pacer waits.
struct WaitingClock {
  std::uint64_t now = 0;
  std::uint64_t waited = 0;  // microseconds spent in delays
  FrameClock Clock() {
    // Both functions hold this object's address, so it must outlive the pacer and stay where it
    // is. The clock counts 1000000 ticks a second.
    return {[this] { return now; }, 1000000,
            [this](std::uint32_t ms) {
              // The ull widens the product to 64 bits; in 32 bits it would wrap above 4294967 ms.
              now += ms * 1000ull;
              waited += ms * 1000ull;
            }};
  }
};

TEST(AppServices, TheTargetFrameRatePacesTheWindowsFrames) {
  TestWorld w;
  TempDir dir;
  AppServices& app = InstallPlatform(w.E(), PlatformSettings{dir.Path().string()});
  EXPECT_EQ(app.TargetFrameRate(), -1) << "the platform's own pace until the game sets one";
  struct Case {
    int set;              // 0: left as the platform has it
    double frameSeconds;  // the pace the frames keep
  };
  for (const Case c :
       {Case{0, 1.0 / 60}, Case{30, 1.0 / 30}, Case{60, 1.0 / 60}, Case{120, 1.0 / 120}}) {
    // The rate stays in app from case to case, so the untouched case has to come first, while it
    // is still -1.
    if (c.set) app.SetTargetFrameRate(c.set);
    WaitingClock clock;
    FramePacer pacer(clock.Clock());
    EXPECT_FLOAT_EQ(pacer.WaitForNextFrame(app.TargetFrameRate()),
                    static_cast<float>(c.frameSeconds))
        << "the first frame starts at once with one frame's time; rate " << c.set;
    EXPECT_EQ(clock.waited, 0u);
    for (int frame = 0; frame < 3; ++frame) {
      const std::uint64_t before = clock.now;
      const float dt = pacer.WaitForNextFrame(app.TargetFrameRate());
      // Delays are whole milliseconds, so a 16.67 ms frame can only be met by waits such as 16 or
      // 17 ms; hence the 2 ms margin.
      EXPECT_NEAR(dt, c.frameSeconds, 0.002) << "rate " << c.set;
      EXPECT_NEAR(static_cast<double>(clock.now - before) / 1e6, dt, 1e-6)
          << "the frame's time is the time the pacer waited";
    }
    // Time spent elsewhere counts: a frame that already took longer is not held back.
    clock.now += 250000;
    // The 250000 microseconds added are 0.25 s, longer than the frame of every case, yet 0.1 s is
    // reported.
    EXPECT_FLOAT_EQ(pacer.WaitForNextFrame(app.TargetFrameRate()), 0.1f) << "a stall is cut";
  }
}

// The figure is the kernel's own total: /proc/meminfo's MemTotal, in kB, says it too.
TEST(ProcessFacts, TheDeviceMemoryIsTheSystemsTotal) {
  const int mb = SystemMemoryMB();
  EXPECT_GT(mb, 0);
#if defined(__linux__)
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long long kb = 0;
  while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
  // If the label was never found the stream has already failed, so this read fails too and the
  // test stops here.
  ASSERT_TRUE(meminfo >> kb) << "no MemTotal in /proc/meminfo";
  // These kB are 1024 bytes each: 16384000 kB gives 16000 MB, and the margin is then 160 rather
  // than 16.
  const double expected = static_cast<double>(kb) / 1024.0;
  // Megabytes truncated on one side, whole pages on the other: they agree to a few megabytes.
  EXPECT_NEAR(mb, expected, std::max(16.0, expected / 100.0));
#endif
}

#if !defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the C library does not see the program's allocations.
TEST(ProcessFacts, UsedHeapFollowsLiveAllocationsSmallAndLarge) {
  // Sixteen blocks make 64 KiB, then 64 MiB. An allocator may serve large blocks from mappings of
  // their own, and both kinds must be counted.
  for (std::size_t blockSize : {std::size_t{4096}, std::size_t{4} << 20}) {
    const std::int64_t before = UsedHeapBytes();
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 16; ++i) {
      blocks.push_back(std::make_unique<char[]>(blockSize));
      blocks.back()[blockSize - 1] = 1;
    }
    const auto total = static_cast<std::int64_t>(16 * blockSize);
    // At least, not exactly: the vector's own storage and the allocator's bookkeeping may add to
    // the total.
    EXPECT_GE(UsedHeapBytes() - before, total) << "blocks of " << blockSize;
    blocks.clear();
    // Clearing keeps the vector's capacity, so the figure need not return to its start; under half
    // is enough. The values are signed, so a drop below the start does not wrap.
    EXPECT_LT(UsedHeapBytes() - before, total / 2) << "freed blocks of " << blockSize;
  }
}
#endif

}  // namespace
}  // namespace ts::testing
