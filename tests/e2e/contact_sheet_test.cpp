// Every stage at its start and at its clear, side by side on one contact sheet per screen size,
// written into the build tree (contact_sheet/stages_WxH.png) for a person to look over. The
// test itself asks that every play draws and that no two stages start looking alike.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlHandles.h"
#include "tests/e2e/StagePlays.h"

namespace ts::testing {
namespace {

struct SheetSize {
  int w;
  int h;
  friend void PrintTo(const SheetSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }
};

// The solution scripts are written for the 720x1280 reference screen; every size tested here
// has its shape, so the script scales with the width.
nlohmann::json ScaledScript(const nlohmann::json& script, double scale) {
  nlohmann::json out = script;
  for (auto& e : out["events"]) {
    if (e.contains("x")) e["x"] = std::round(e["x"].get<double>() * scale);
    if (e.contains("y")) e["y"] = std::round(e["y"].get<double>() * scale);
  }
  return out;
}

SurfacePtr LoadArgb(const std::string& path) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Mean difference per colour channel of two pictures of one size, 0 to 255.
double MeanDifference(SDL_Surface& a, SDL_Surface& b) {
  double sum = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* pa = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
    const auto* pb = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
    for (int x = 0; x < a.w * 4; ++x)
      if (x % 4 != 3) sum += std::abs(static_cast<int>(pa[x]) - static_cast<int>(pb[x]));
  }
  return sum / (static_cast<double>(a.w) * a.h * 3);
}

class ContactSheet : public ::testing::TestWithParam<SheetSize> {};

TEST_P(ContactSheet, EveryStageAtStartAndAtClear) {
  const SheetSize size = GetParam();
  const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
  const std::filesystem::path out =
      std::filesystem::path(TS_CONTENT_DIR).parent_path() / "contact_sheet";
  std::filesystem::create_directories(out);

  // Five stages a row; each stage is its start and its clear, side by side.
  constexpr int kThumbW = 144, kThumbH = 256, kGap = 12, kPerRow = 5;
  const std::vector<int> stages = StagesFrom(1);
  const int rows = (static_cast<int>(stages.size()) + kPerRow - 1) / kPerRow;
  SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, kPerRow * (2 * kThumbW + kGap) + kGap,
                                                  rows * (kThumbH + kGap) + kGap, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 36, 52));

  std::vector<SurfacePtr> starts;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const int stage = stages[i];
    const auto script = ScaledScript(ReadScript(SolutionPath(stage)), size.w / 720.0);
    const std::string base = (out / ("stage" + std::to_string(stage) + "_" + tag)).string();
    GameRun run;
    run.dir.Write("input.json", script.dump());
    const std::uint64_t clearFrame = LastFrame(script) + 5 * 60 - 10;
    const auto r =
        run.Exec({"--headless", "--size", tag, "--stage", std::to_string(stage), "--input",
                  run.PathOf("input.json"), "--frames", std::to_string(clearFrame), "--screenshot",
                  "10:" + base + "_start.png", "--screenshot", "last:" + base + "_clear.png"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const int col = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
    int k = 0;
    for (const char* moment : {"_start.png", "_clear.png"}) {
      SurfacePtr shot = LoadArgb(base + moment);
      ASSERT_TRUE(shot) << base << moment << ": " << IMG_GetError();
      ASSERT_EQ(shot->w, size.w);
      ASSERT_EQ(shot->h, size.h);
      SDL_Rect to{kGap + col * (2 * kThumbW + kGap) + k * kThumbW, kGap + row * (kThumbH + kGap),
                  kThumbW, kThumbH};
      SDL_BlitScaled(shot.get(), nullptr, sheet.get(), &to);
      if (k == 0) starts.push_back(std::move(shot));
      ++k;
    }
  }
  ASSERT_EQ(IMG_SavePNG(sheet.get(), (out / ("stages_" + tag + ".png")).string().c_str()), 0)
      << IMG_GetError();

  // No two stages alike: their opening pictures differ clearly (backgrounds, ground, blocks).
  for (std::size_t a = 0; a < starts.size(); ++a)
    for (std::size_t b = a + 1; b < starts.size(); ++b)
      EXPECT_GT(MeanDifference(*starts[a], *starts[b]), 1.0)
          << "stages " << stages[a] << " and " << stages[b];
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContactSheet,
                         ::testing::Values(SheetSize{720, 1280}, SheetSize{1080, 1920},
                                           SheetSize{480, 854}),
                         [](const auto& info) {
                           return "Size" + std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace ts::testing
