// The game in a real window on a private X server, played with the real mouse (xdotool): title,
// stage select, stage 1 and the first block dropped where the click was; and a landscape window,
// where the design area stands whole in the middle and clicks still land where they point.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/render/SdlHandles.h"
#include "tests/e2e/Run.h"
#include "tests/e2e/XServer.h"

namespace ts::testing {
namespace {

constexpr int kDesignW = 720, kDesignH = 1280;

// The game running in a window on the server, with a trace to follow it and last-frame outputs.
class WindowRun {
 public:
  WindowRun(const Xvfb& x, GameRun& run, std::vector<std::string> extra) : x_(x), run_(run) {
    std::vector<std::string> args{TS_EXECUTABLE,
                                  "--data-dir",
                                  run.PathOf("data"),
                                  "--trace",
                                  run.PathOf("trace.jsonl"),
                                  "--dump",
                                  "last:" + run.PathOf("last.json"),
                                  "--screenshot",
                                  "last:" + run.PathOf("last.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = Child(args, {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                  run.PathOf("game.log"));
  }
  Child& Game() { return game_; }
  std::string Log() const { return ReadWhole(run_.PathOf("game.log")); }

  // Finds the game's window, gives it the size and the focus, and puts it at the screen's corner.
  bool Place(int width, int height) {
    std::string out;
    if (!x_.XDo("search --sync --onlyvisible --pid " + std::to_string(game_.Pid()), &out))
      return false;
    std::istringstream(out) >> window_;
    if (window_.empty()) return false;
    return x_.XDo("windowmove --sync " + window_ + " 0 0") &&
           x_.XDo("windowsize --sync " + window_ + " " + std::to_string(width) + " " +
                  std::to_string(height)) &&
           x_.XDo("windowfocus --sync " + window_);
  }
  // A press and release of the left button at a point of the window (the window is at 0,0).
  bool Click(int x, int y, int holdMs = 80) {
    return x_.XDo("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)) &&
           x_.XDo("mousedown 1") && x_.XDo("sleep " + std::to_string(holdMs / 1000.0)) &&
           x_.XDo("mouseup 1");
  }
  // Whether the trace has an event with the given field value, from its `from`th line on.
  bool Traced(const std::string& event, const std::string& key, const std::string& value) const {
    std::ifstream in(run_.PathOf("trace.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line.back() != '}') continue;  // a line still being written
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == event && j.value(key, "") == value) return true;
    }
    return false;
  }
  // Clicks until the scene `scene` has loaded (a menu may still be fading in at the first click).
  bool ClickUntilLoaded(int x, int y, const std::string& scene) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (!Click(x, y)) return false;
      if (WaitFor([&] { return Traced("scene.load", "name", scene); }, 3)) return true;
    }
    return false;
  }
  // Ends the run as closing the window would; the exit code.
  int Quit() { return game_.Signal(SIGTERM, 30); }

 private:
  const Xvfb& x_;
  GameRun& run_;
  Child game_;
  std::string window_;
};

// The dropped block of a final dump: the one active block of the stage.
struct Dropped {
  int count = 0;
  float screenX = 0, screenY = 0;
};
Dropped DroppedBlocks(const nlohmann::json& dump) {
  Dropped d;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["tag"] == "Block" && o["activeInHierarchy"].get<bool>() && o.contains("screen")) {
      ++d.count;
      d.screenX = o["screen"][0].get<float>();
      d.screenY = o["screen"][1].get<float>();
    }
  });
  return d;
}

// How many pixels of a window region differ clearly from the game's own screenshot scaled to it.
int MismatchesWithShot(const ScreenImage& screen, int left, int top, int width, int height,
                       const SDL_Surface& shot) {
  int mismatches = 0;
  const auto* px = static_cast<const std::uint32_t*>(shot.pixels);
  for (int y = 0; y < height; y += 2)
    for (int x = 0; x < width; x += 2) {
      const int sx = std::min(shot.w - 1, (x * shot.w + shot.w / 2) / width);
      const int sy = std::min(shot.h - 1, (y * shot.h + shot.h / 2) / height);
      const std::uint32_t a = screen.At(left + x, top + y);
      const std::uint32_t b = px[static_cast<std::size_t>(sy) * (shot.pitch / 4) + sx];
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                         static_cast<int>((b >> shift) & 0xff)));
      if (worst > 60) ++mismatches;
    }
  return mismatches;
}

SurfacePtr LoadShot(const std::string& file) {
  SurfacePtr shot(IMG_Load(file.c_str()));
  if (!shot) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<Xvfb>(run_.dir.Path() / "x", 1600, 1200);
    if (!x_->Running()) GTEST_SKIP() << "no X server for the window test: " << x_->Error();
    std::string out;
    if (!x_->XDo("version", &out))
      GTEST_SKIP() << "xdotool cannot run (scripts/setup installs it): " << out;
  }
  GameRun run_;
  std::unique_ptr<Xvfb> x_;
};

TEST_F(RealWindow, MouseClicksPlayFromTheTitleToTheFirstDropWhereTheClickWas) {
  WindowRun game(*x_, run_, {});
  ASSERT_TRUE(game.Game().Started());
  // Half the design size: a design point (x, y) is at (x / 2, y / 2) in the window.
  ASSERT_TRUE(game.Place(360, 640)) << game.Log();
  ASSERT_TRUE(WaitFor([&] { return game.Traced("scene.load", "name", "NewTitle"); }, 30))
      << game.Log();
  ASSERT_TRUE(game.ClickUntilLoaded(180, 500, "StageSelect"))
      << "the title took no click: " << game.Log();
  ASSERT_TRUE(game.ClickUntilLoaded(60, 170, "Stage_01"))
      << "stage select took no click: " << game.Log();
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the stage starts its play phase
  const int clickX = 125, clickY = 380;                  // design (250, 760): left of the middle
  ASSERT_TRUE(game.Click(clickX, clickY, 150));
  ASSERT_TRUE(WaitFor([&] { return game.Traced("audio.play", "clip", "TAP_ITEM_DOWN_SE"); }, 10))
      << "the stage took no press: " << game.Log();
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the block falls and comes to rest
  const ScreenImage screen = x_->Screen();
  ASSERT_EQ(game.Quit(), 0) << game.Log();

  const auto dump = run_.ReadJson("last.json");
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["DropIndex"], 1);
  const Dropped block = DroppedBlocks(dump);
  ASSERT_EQ(block.count, 1) << "one block dropped";
  EXPECT_NEAR(block.screenX, 2.0f * clickX, 12.0f) << "the block fell where the click was";
  EXPECT_GT(block.screenY, 2.0f * clickY + 40.0f) << "the block fell from the click";

  // The window shows what the game draws: its own screenshot, at the window's scale.
  const SurfacePtr shot = LoadShot(run_.PathOf("last.png"));
  ASSERT_TRUE(shot) << IMG_GetError();
  ASSERT_EQ(shot->w, kDesignW);
  ASSERT_EQ(shot->h, kDesignH);
  ASSERT_EQ(screen.width, 1600);
  EXPECT_LT(MismatchesWithShot(screen, 0, 0, 360, 640, *shot), 180 * 320 / 50);

  // The screenshot shows the block: where it lies, the same stage with nothing dropped looks
  // otherwise.
  GameRun empty;
  ASSERT_EQ(empty
                .Exec({"--headless", "--stage", "1", "--frames", "30", "--screenshot",
                       "last:" + empty.PathOf("s.png")})
                .exitCode,
            0);
  const SurfacePtr bare = LoadShot(empty.PathOf("s.png"));
  ASSERT_TRUE(bare);
  const int bx = static_cast<int>(block.screenX), by = static_cast<int>(block.screenY);
  ASSERT_TRUE(bx >= 0 && bx < kDesignW && by >= 0 && by < kDesignH) << bx << "," << by;
  auto pixel = [](const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(
        s.pixels)[static_cast<std::size_t>(y) * (s.pitch / 4) + x];
  };
  const std::uint32_t with = pixel(*shot, bx, by), without = pixel(*bare, bx, by);
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((with >> shift) & 0xff) -
                                     static_cast<int>((without >> shift) & 0xff)));
  EXPECT_GT(worst, 40) << "no block drawn at " << bx << "," << by;
}

TEST_F(RealWindow, LandscapeWindowCentresTheWholeDesignAreaAndClicksMapIntoIt) {
  WindowRun game(*x_, run_, {"--stage", "1"});
  ASSERT_TRUE(game.Game().Started());
  // 1280x720: the design area is scaled by 720 / 1280 to 405x720, with bars of 437 or 438 on
  // each side.
  const int winW = 1280, winH = 720;
  const double scale = static_cast<double>(winH) / kDesignH;
  const double left = (winW - kDesignW * scale) / 2;
  ASSERT_TRUE(game.Place(winW, winH)) << game.Log();
  ASSERT_TRUE(WaitFor([&] { return game.Traced("scene.load", "name", "Stage_01"); }, 30))
      << game.Log();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const int designX = 470, designY = 760;  // right of the middle
  ASSERT_TRUE(game.Click(static_cast<int>(std::lround(left + designX * scale)),
                         static_cast<int>(std::lround(designY * scale)), 150));
  ASSERT_TRUE(WaitFor([&] { return game.Traced("audio.play", "clip", "TAP_ITEM_DOWN_SE"); }, 10))
      << "the stage took no press: " << game.Log();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const ScreenImage screen = x_->Screen();
  ASSERT_EQ(game.Quit(), 0) << game.Log();

  const Dropped block = DroppedBlocks(run_.ReadJson("last.json"));
  ASSERT_EQ(block.count, 1);
  EXPECT_NEAR(block.screenX, designX, 12.0f) << "the click mapped into the design area";

  // The bars: the columns that keep the colour of the window's corner, on each side of the
  // middle row.
  const std::uint32_t bar = screen.At(0, winH / 2);
  int firstDrawn = 0, lastDrawn = winW - 1;
  while (firstDrawn < winW && screen.At(firstDrawn, winH / 2) == bar) ++firstDrawn;
  while (lastDrawn > 0 && screen.At(lastDrawn, winH / 2) == bar) --lastDrawn;
  EXPECT_NEAR(firstDrawn, left, 2.0) << "left bar";
  EXPECT_NEAR(winW - 1 - lastDrawn, left, 2.0) << "right bar";
  for (int y : {0, winH - 1}) {
    EXPECT_EQ(screen.At(static_cast<int>(left / 2), y), bar)
        << "a bar runs the window's height, row " << y;
  }
  // Whole: the area between the bars is the game's full picture, top to bottom.
  const SurfacePtr shot = LoadShot(run_.PathOf("last.png"));
  ASSERT_TRUE(shot) << IMG_GetError();
  const int areaLeft = static_cast<int>(std::ceil(left)),
            areaW = static_cast<int>(kDesignW * scale) - 1;
  EXPECT_LT(MismatchesWithShot(screen, areaLeft, 0, areaW, winH, *shot), areaW * winH / 4 / 50);
}

}  // namespace
}  // namespace ts::testing
