// The vibration module: what a request becomes (kept within bounds, traced, counted, handed to
// the device), and the platform's own device, which must stay harmless without any hardware.
#include "engine/platform/Vibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/platform/detail/DeviceVibrator.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

class RecordingVibrator final : public Vibrator {
 public:
  explicit RecordingVibrator(std::vector<std::pair<int, float>>& got) : got_(got) {}
  std::string_view Name() const override { return "recording"; }
  void Vibrate(int milliseconds, float strength) override {
    got_.emplace_back(milliseconds, strength);
  }

 private:
  std::vector<std::pair<int, float>>& got_;
};

struct RequestCase {
  int ms;
  float strength;
  int wantMs;  // 0: no request at all
  float wantStrength;
};

TEST(Vibration, ARequestIsKeptWithinBoundsTracedCountedAndHandedToTheDevice) {
  const RequestCase cases[] = {
      {40, 0.5f, 40, 0.5f},         {5000, 1.0f, Vibration::kMaxMilliseconds, 1.0f},
      {30, 7.0f, 30, 1.0f},         {0, 1.0f, 0, 0.0f},
      {-5, 1.0f, 0, 0.0f},          {30, 0.0f, 0, 0.0f},
      {30, std::nanf(""), 0, 0.0f},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms at " << c.strength);
    TestWorld w;
    std::vector<nlohmann::json> trace;
    w.E().GetTrace().SetListener([&](const nlohmann::json& line) { trace.push_back(line); });
    std::vector<std::pair<int, float>> got;
    Vibration& v = InstallVibration(w.E(), std::make_unique<RecordingVibrator>(got));
    v.Vibrate(c.ms, c.strength);
    if (c.wantMs == 0) {
      EXPECT_EQ(v.RequestCount(), 0);
      EXPECT_TRUE(got.empty());
      EXPECT_TRUE(trace.empty());
    } else {
      EXPECT_EQ(v.RequestCount(), 1);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], std::make_pair(c.wantMs, c.wantStrength));
      ASSERT_EQ(trace.size(), 1u);
      EXPECT_EQ(trace[0]["event"], "vibrate");
      EXPECT_EQ(trace[0]["ms"], c.wantMs);
      EXPECT_FLOAT_EQ(trace[0]["strength"].get<float>(), c.wantStrength);
    }
    w.E().GetTrace().SetListener({});
  }
}

TEST(Vibration, WithoutADeviceRequestsAreStillCountedAndAfterShutdownOnlyTraced) {
  TestWorld w;
  std::vector<std::pair<int, float>> got;
  Vibration& v = InstallVibration(w.E(), std::make_unique<RecordingVibrator>(got));
  EXPECT_EQ(&InstallVibration(w.E(), VibrationSettings{.device = false}), &v)
      << "a second install returns the first module";
  v.Vibrate(20, 0.5f);
  w.E().Shutdown();
  v.Vibrate(20, 0.5f);
  EXPECT_EQ(v.RequestCount(), 2);
  EXPECT_EQ(got.size(), 1u) << "the device is let go at shutdown";
  EXPECT_EQ(v.DeviceName(), "silent");
}

// Whatever this machine has (no haptic device, or no haptic subsystem at all), asking is
// harmless, twice (the device is opened once) and at teardown.
TEST(Vibration, ThePlatformsDeviceIsHarmlessWithoutHardware) {
  auto device = MakeDeviceVibrator();
  device->Vibrate(30, 0.5f);
  device->Vibrate(30, 0.5f);
  device.reset();
  SUCCEED();
}

}  // namespace
}  // namespace ts::testing
