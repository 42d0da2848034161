#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ts::testing {
namespace {

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutExpo}) {
    EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
    // Outside the tween's span the curve holds its ends.
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
  }
}

TEST(Ease, OutExpoFollowsOneMinusTwoToTheMinusTenT) {
  for (float t : {0.05f, 0.1f, 0.25f, 0.5f, 0.9f, 0.999f}) {
    EXPECT_NEAR(ApplyEase(Ease::OutExpo, t), 1.0f - std::exp2(-10.0f * t), 1e-6f) << "t=" << t;
  }
  // Most of the way is covered early: half the time gives 31/32 of the change.
  EXPECT_NEAR(ApplyEase(Ease::OutExpo, 0.5f), 31.0f / 32.0f, 1e-6f);
}

TEST(Ease, LinearIsTheIdentityAndCurvesRiseMonotonically) {
  for (float t = 0.0f; t <= 1.0f; t += 0.125f) EXPECT_EQ(ApplyEase(Ease::Linear, t), t);
  for (Ease e : {Ease::OutQuad, Ease::InOutSine, Ease::OutExpo}) {
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float v = ApplyEase(e, static_cast<float>(i) / 100.0f);
      EXPECT_GE(v, previous);
      previous = v;
    }
  }
}

}  // namespace
}  // namespace ts::testing
