// The debug overlay: loaded once per run on top of the game in a debug run only, surviving every
// scene change; its toggle and its memory and frame-rate readout.
#include <regex>

#include "tests/scenario/debug/DebugWorld.h"

namespace ts::testing {
namespace {

using game::CheckMemory;
using game::DebugMenu;
using game::DebugStart;
using game::OpenDebugMenu;

using DebugOverlay = SaveTest;

// Load alone leaves the starter idle: the "Debug" scene comes in during the next frame. Tests that
// need the overlay therefore run a frame after Load before they look for it.
TEST_F(DebugOverlay, LoadsOnTopOfTheFirstScreenAndOutlivesEverySceneChange) {
  DebugGame g;
  g.Load("Home");
  EXPECT_TRUE(g.All<DebugMenu>().empty()) << "loaded when the starter first becomes active";
  g.Frames(1);
  EXPECT_EQ(g.SceneNames(), (std::vector<std::string>{"Home", "Debug"}));
  GameObject& overlay = g.One<DebugMenu>().Object();
  // The Ref is checked after each change together with the address: finding one DebugMenu would
  // not tell a surviving overlay from a freshly loaded one.
  const Ref<GameObject> kept = overlay;

  // Capturing starts after the first load, so the silence asked for below covers the scene changes
  // only.
  LogCapture log;
  for (const char* screen : {"Select", "Home", "Select"}) {
    g.Load(screen);
    g.Frames(2);
    // The single load drops "Debug" from the scene list while its DebugMenu lives on, so the
    // overlay cannot be looked up through its scene any more.
    EXPECT_EQ(g.SceneNames(), std::vector<std::string>{screen}) << "no second debug scene";
    ASSERT_EQ(g.All<DebugMenu>().size(), 1u) << screen;
    EXPECT_EQ(kept.Get(), &overlay) << "the same overlay, alive";
    EXPECT_EQ(g.All<DebugStart>().size(), 1u) << "later copies of the persistent object bring none";
  }
  // The message is evaluated only when the expectation fails, and then there is at least one line,
  // so front() is never called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(DebugOverlay, ASecondStarterLoadsNoSecondOverlay) {
  DebugGame g;
  g.w.Write("scenes/Extra.json",
            R"({"objects": [{"name": "OwnStarter", "components": [{"type": "DebugStart"}]},
                                                 {"name": "Another", "components": [{"type": "DebugStart"}]}]})");
  g.Load("Home");
  g.Frames(1);
  LogCapture log;
  // An additive load keeps "Home" and its starter, so both new starters meet an overlay that is
  // already there. Each logs one line, hence the count of 2.
  g.w.E().LoadScene("Extra", LoadMode::Additive);
  g.Frames(2);
  EXPECT_EQ(log.Count("info: DebugStart: the debug overlay is already loaded"), 2);
  EXPECT_EQ(g.All<DebugMenu>().size(), 1u);

  // The scene that loaded the overlay is gone and with it the registered starter: the live
  // overlay still keeps a new starter from loading another.
  log.Clear();
  g.Load("Extra");
  g.Frames(2);
  EXPECT_EQ(log.Count("info: DebugStart: the debug overlay is already loaded"), 2);
  EXPECT_EQ(g.All<DebugMenu>().size(), 1u);
}

// Unlike the test above, no overlay exists when this scene loads, so neither starter can rely on
// an earlier frame having brought one.
TEST_F(DebugOverlay, TwoStartersInTheFirstSceneLoadOneOverlay) {
  DebugGame g;
  g.w.Write("scenes/Extra.json",
            R"({"objects": [{"name": "A", "components": [{"type": "DebugStart"}]},
                                                 {"name": "B", "components": [{"type": "DebugStart"}]}]})");
  g.Load("Extra");
  g.Frames(2);
  EXPECT_EQ(g.All<DebugMenu>().size(), 1u);
  EXPECT_EQ(g.SceneNames(), (std::vector<std::string>{"Extra", "Debug"}));
}

TEST_F(DebugOverlay, OutsideADebugRunNothingLoadsAndNoDebugComponentIsActive) {
  // With NoServices the world's `app` stays null, so the checks in this loop must not go through
  // it.
  for (RunKind kind : {RunKind::Plain, RunKind::NoServices}) {
    SCOPED_TRACE(kind == RunKind::Plain ? "a run without --debug" : "no platform services");
    auto g = std::make_unique<DebugGame>(kind);
    g->Load("Home");
    g->Frames(3);
    g->Load("Select");
    g->Frames(3);
    EXPECT_EQ(g->SceneNames(), std::vector<std::string>{"Select"});
    EXPECT_TRUE(g->All<DebugMenu>().empty());
    // One() also finds components on inactive objects, which is why it can return a starter whose
    // object is switched off.
    DebugStart& starter = g->One<DebugStart>();
    EXPECT_FALSE(starter.IsActiveAndEnabled());
    EXPECT_FALSE(starter.Object().ActiveSelf()) << "switched off at creation";
  }
}

TEST_F(DebugOverlay, TheToggleShowsAndHidesTheMenuClosedAtFirst) {
  DebugGame g;
  g.Load("Home");
  g.Frames(1);
  OpenDebugMenu& toggle = g.One<OpenDebugMenu>();
  GameObject* menus = toggle.Menus.Get();
  ASSERT_NE(menus, nullptr);
  EXPECT_FALSE(menus->ActiveSelf());
  // The menu starts hidden, so each call must flip it: shown, hidden, shown.
  for (bool shown : {true, false, true}) {
    EXPECT_TRUE(toggle.CallOperation("Open_Close"));
    EXPECT_EQ(menus->ActiveSelf(), shown);
  }
}

// The heap size is 64-bit because the last case, 3221225472 bytes, does not fit a signed 32-bit
// integer.
struct MemoryCase {
  std::int64_t heapBytes;
  int systemMB;
  const char* text;
};

class MemoryReadout : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryReadout, ShowsWholeMegabytesOfHeapAgainstTheDevicesMemory) {
  EXPECT_EQ(CheckMemory::MemoryLine(GetParam().heapBytes, GetParam().systemMB), GetParam().text);
}

// The heap is divided by 1048576 and cut off, not rounded: 1572864 bytes are 1.5 MB and read as 1,
// and 1048575 bytes, one short of a megabyte, read as 0.
INSTANTIATE_TEST_SUITE_P(Heaps, MemoryReadout,
                         ::testing::Values(MemoryCase{1572864, 3000, "1 / 3000 MB"},
                                           MemoryCase{1048575, 8, "0 / 8 MB"},
                                           MemoryCase{1048576, 8, "1 / 8 MB"},
                                           MemoryCase{0, 0, "0 / 0 MB"},
                                           // past 2 GiB the heap still reads as it is
                                           MemoryCase{3221225472LL, 4096, "3072 / 4096 MB"}));

struct FpsCase {
  float seconds;
  const char* text;
};

class FpsReadout : public ::testing::TestWithParam<FpsCase> {};

TEST_P(FpsReadout, ShowsTheLastFramesRateTruncated) {
  EXPECT_EQ(CheckMemory::FpsLine(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Frames, FpsReadout,
                         ::testing::Values(FpsCase{0.02f, "50fps"}, FpsCase{0.0175f, "57fps"},
                                           // a sixtieth in single precision is a hair longer
                                           FpsCase{1.0f / 60.0f, "59fps"}, FpsCase{1.5f, "0fps"},
                                           FpsCase{0.0f, "0fps"},
                                           FpsCase{1e-40f, "2147483520fps"}));

TEST_F(DebugOverlay, TheShownReadoutFollowsEveryFrameAndSetsTheFrameRate) {
  DebugGame g;
  g.Load("Home");
  g.Frames(1);
  CheckMemory& readout = g.One<CheckMemory>();
  UIText* memory = readout.MemoryText.Get();
  UIText* fps = readout.FPSText.Get();
  ASSERT_TRUE(memory && fps);
  // The menu is still closed here, so these frames must leave the text empty and the target rate
  // at its initial -1.
  g.Frames(3, 0.02f);
  EXPECT_EQ(fps->text, "") << "a hidden readout costs no frame";
  EXPECT_EQ(g.app->TargetFrameRate(), -1);

  g.One<OpenDebugMenu>().Open_Close();
  g.Frames(1, 0.02f);
  EXPECT_EQ(fps->text, "50fps");
  EXPECT_EQ(g.app->TargetFrameRate(), 60);
  g.Frames(1, 0.0175f);
  EXPECT_EQ(fps->text, "57fps");
  // The heap figure varies from run to run, so any digits will do; the device's memory must match
  // exactly.
  const std::regex line("([0-9]+) / " + std::to_string(g.app->SystemMemoryMB()) + " MB");
  EXPECT_TRUE(std::regex_match(memory->text, line)) << memory->text;

  // Closed again, the readout stops; the frame rate setting stays.
  g.One<OpenDebugMenu>().Open_Close();
  // A frame of 0.05 s would read about 20fps if the readout were still running, so the old 57fps
  // shows that it has stopped.
  g.Frames(1, 0.05f);
  EXPECT_EQ(fps->text, "57fps");
  EXPECT_EQ(g.app->TargetFrameRate(), 60);
}

}  // namespace
}  // namespace ts::testing
