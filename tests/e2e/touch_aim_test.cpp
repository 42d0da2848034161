// The aim of a touch, end to end: on a phone the preview and the drop sit above the fingertip
// (the desktop's touch mode, played with a mouse, keeps them at the pointer), and a touch that is
// taken away (cancelled, or the app leaving mid-drag) leaves no ghost of the preview behind and
// drops nothing.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"
#include "tests/e2e/Scripts.h"

namespace ts::testing {
namespace {

const nlohmann::json& Named(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  if (!o) throw std::runtime_error("no " + name + " in the dump");
  return *o;
}

int DropIndex(const nlohmann::json& dump) {
  const nlohmann::json* data = FindComponent(dump, "StageData");
  if (!data) throw std::runtime_error("no StageData in the dump");
  return (*data)["DropIndex"].get<int>();
}

struct AimCase {
  const char* platform;
  float liftPixels;  // at 720x1280, 100 pixels a world unit
};

class TouchAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(TouchAim, ThePreviewAndTheDroppedBlockSitAboveAPhonesFinger) {
  const AimCase& c = GetParam();
  constexpr float kX = 320, kY = 700;
  ScriptBuilder script;
  script.Add({{"frame", 20}, {"type", "down"}, {"x", kX - 20}, {"y", kY}})
      .Add({{"frame", 24}, {"type", "move"}, {"x", kX}, {"y", kY}})
      .Add({{"frame", 40}, {"type", "up"}, {"x", kX}, {"y", kY}});
  GameRun run;
  const auto r =
      run.Exec({"--headless", "--platform", c.platform, "--stage", "1", "--input",
                script.Write(run, "script.json"), "--frames", "41", "--dump",
                "39:" + run.PathOf("held.json"), "--dump", "40:" + run.PathOf("dropped.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto held = run.ReadJson("held.json");
  const auto& preview = Named(held, "PreviewSprite");
  ASSERT_TRUE(preview["activeInHierarchy"].get<bool>());
  EXPECT_NEAR(preview["screen"][0].get<float>(), kX, 0.5f);
  EXPECT_NEAR(preview["screen"][1].get<float>(), kY - c.liftPixels, 0.5f);

  const auto dropped = run.ReadJson("dropped.json");
  ASSERT_EQ(DropIndex(dropped), 1);
  // The first block of the list, placed by the drop in this frame: where the preview was.
  const nlohmann::json* block = nullptr;
  ForEachObject(dropped, [&](const nlohmann::json& o, const std::string& path) {
    if (!block && o["tag"] == "Block" && o["activeInHierarchy"].get<bool>() &&
        path.find("PreviewSprite") == std::string::npos)
      block = &o;
  });
  ASSERT_NE(block, nullptr);
  EXPECT_EQ((*block)["position"], preview["position"]);
}

INSTANTIATE_TEST_SUITE_P(Platforms, TouchAim,
                         ::testing::Values(AimCase{"android", 170.0f}, AimCase{"linux", 0.0f}),
                         [](const auto& info) { return std::string(info.param.platform); });

struct GhostCase {
  const char* name;
  nlohmann::json takenAway;  // events that end the touch without a release
};

class NoGhost : public ::testing::TestWithParam<GhostCase> {};

TEST_P(NoGhost, ATouchTakenAwayMidDragHidesThePreviewAtOnceAndDropsNothing) {
  const GhostCase& c = GetParam();
  ScriptBuilder script;
  script.Add({{"frame", 60}, {"type", "down"}, {"x", 300}, {"y", 500}})
      .Add({{"frame", 70}, {"type", "move"}, {"x", 340}, {"y", 520}});
  for (const auto& e : c.takenAway) script.Add(e);
  GameRun run;
  const auto r =
      run.Exec({"--headless", "--platform", "android", "--stage", "9", "--input",
                script.Write(run, "script.json"), "--frames", "400", "--dump",
                "75:" + run.PathOf("drag.json"), "--dump", "last:" + run.PathOf("end.json"),
                "--screenshot", "last:" + run.PathOf("end.png")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(Named(run.ReadJson("drag.json"), "PreviewSprite")["activeInHierarchy"].get<bool>())
      << "the drag shows its preview";
  const auto end = run.ReadJson("end.json");
  const auto& preview = Named(end, "PreviewSprite");
  EXPECT_FALSE(preview["activeInHierarchy"].get<bool>()) << "no ghost stays on screen";
  for (const char* part : {"AimGuide", "RefusedMark"}) {
    const nlohmann::json* o = FindObject(end, part);
    EXPECT_TRUE(!o || !(*o)["activeInHierarchy"].get<bool>()) << part;
  }
  EXPECT_EQ(DropIndex(end), 0) << "nothing dropped";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NoGhost,
    ::testing::Values(
        GhostCase{
            "Cancel",
            nlohmann::json::array({{{"frame", 80}, {"type", "cancel"}, {"x", 340}, {"y", 520}}})},
        GhostCase{
            "BackgroundAndBack",
            nlohmann::json::array({{{"frame", 80}, {"type", "app"}, {"state", "background"}},
                                   {{"frame", 200}, {"type", "app"}, {"state", "foreground"}}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
