// The executable draws a scene of the tests' own where it places each part: a headless run's
// screenshot matches the picture painted from plain shapes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"
#include "tests/unit/render/SamplerContent.h"

namespace ts::testing {
namespace {

TEST(SamplerScreenshot, HeadlessRunDrawsEachPartWhereTheSceneHasIt) {
  GameRun run;
  const auto content = run.dir.Path() / "content";
  sampler::WriteContent(content);
  run.dir.Write("content/game.json", R"({"firstScene": "RenderSampler"})");
  WriteContentIndex(content);
  const auto r =
      run.Exec({"--headless", "--content", content.string(), "--scene", sampler::kSceneName,
                "--frames", "2", "--screenshot", "last:" + run.PathOf("shot.png")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  SurfacePtr shot(IMG_Load(run.PathOf("shot.png").c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  SurfacePtr argb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(argb->w, sampler::kWidth);
  ASSERT_EQ(argb->h, sampler::kHeight);
  const SurfacePtr expected = sampler::PaintExpected();
  EXPECT_LE(sampler::CountMismatches(*argb, *expected, sampler::kTextRegion, 24), 1200);
}

}  // namespace
}  // namespace ts::testing
