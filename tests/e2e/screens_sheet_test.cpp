// Every screen at the screen shapes phones and tablets have today: title, stage select, a stage
// in play with a preview under the finger, the settle countdown and each result window, played
// headless at each size with the stages' own solutions scaled to the screen. The screenshots are
// put together into one contact sheet in the build tree (screens/contact_sheet.png) to look at,
// and checked: no black bars at the screen's edges, and in each run's final dump the cameras fit
// the whole design area inside and every UI element that is shown lies on the screen.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

namespace fs = std::filesystem;

struct Size {
  int w, h;
  std::string Text() const { return std::to_string(w) + "x" + std::to_string(h); }
};

const std::vector<Size> kSizes{{720, 1280}, {720, 1560},  {1080, 2340},
                               {480, 854},  {1536, 2048}, {1280, 720}};
const std::vector<std::string> kShots{"title", "select",   "preview", "countdown",
                                      "clear", "allclear", "gameover"};

// The 720x1280 design screen, scaled to fit inside a screen of this size and centred: where a
// script's design pixel lands.
nlohmann::json ScaledEvents(const nlohmann::json& events, Size s) {
  const double k = std::min(s.w / 720.0, s.h / 1280.0);
  nlohmann::json out = nlohmann::json::array();
  for (auto e : events) {
    if (e.contains("x")) {
      e["x"] = std::lround(s.w / 2.0 + (e["x"].get<double>() - 360.0) * k);
      e["y"] = std::lround(s.h / 2.0 + (e["y"].get<double>() - 640.0) * k);
    }
    out.push_back(e);
  }
  return out;
}

nlohmann::json Solution(const std::string& stage) {
  std::ifstream in(std::string(TS_CONTENT_DIR) + "/solutions/" + stage + ".json");
  return nlohmann::json::parse(in)["events"];
}

std::uint64_t LastFrame(const nlohmann::json& events) {
  std::uint64_t last = 0;
  for (auto& e : events) last = std::max<std::uint64_t>(last, e["frame"].get<std::uint64_t>());
  return last;
}

struct Plan {
  std::vector<std::string> args;
  nlohmann::json events = nlohmann::json::array();
  std::vector<std::pair<std::string, std::uint64_t>> shots;  // name, frame
  std::uint64_t frames = 0;
};

// What to play for the shots; frames count from 1 at 60 a second.
std::vector<Plan> Plans() {
  std::vector<Plan> plans;
  plans.push_back({{"--scene", "NewTitle"}, {}, {{"title", 90}}, 90});
  plans.push_back({{"--scene", "StageSelect"}, {}, {{"select", 40}}, 40});
  {
    // Stage 1 by its solution, with a finger resting before the third drop; then the countdown
    // and the clear window once its buttons are shown.
    nlohmann::json events = Solution("Stage_01");
    const std::uint64_t last = LastFrame(events);
    const std::uint64_t thirdDown = events[4]["frame"].get<std::uint64_t>();
    Plan p{{"--stage", "1"}, events, {}, last + 5 * 60 + 260};
    p.shots = {{"preview", thirdDown + 3}, {"countdown", last + 100}, {"clear", p.frames}};
    plans.push_back(p);
  }
  {
    // The last stage of the list, whose clear is the all-clear.
    std::ifstream in(std::string(TS_CONTENT_DIR) + "/templates/Persistent.json");
    std::vector<std::string> stages;
    const nlohmann::json persistent = nlohmann::json::parse(in);
    for (auto& c : persistent["components"])
      if (c["type"] == "SceneListData") stages = c["StageList"].get<std::vector<std::string>>();
    const std::size_t last = stages.empty() ? 1 : stages.size() - 1;
    nlohmann::json events = Solution(stages.empty() ? "Stage_01" : stages[last]);
    Plan p{{"--stage", std::to_string(last)}, events, {}, LastFrame(events) + 5 * 60 + 260};
    p.shots = {{"allclear", p.frames}};
    plans.push_back(p);
  }
  {
    // A block let go past the platform's end falls into the water.
    nlohmann::json events = nlohmann::json::parse(
        R"([{"frame": 20, "type": "down", "x": 715, "y": 700}, {"frame": 24, "type": "up", "x": 715, "y": 700}])");
    plans.push_back({{"--stage", "1"}, events, {{"gameover", 400}}, 400});
  }
  return plans;
}

struct RunOutcome {
  std::string error;
  nlohmann::json dump;
};

RunOutcome Play(const Plan& plan, Size size, const fs::path& shots) {
  GameRun run;
  std::vector<std::string> args{"--headless",
                                "--ads",
                                "nofill",
                                "--size",
                                size.Text(),
                                "--frames",
                                std::to_string(plan.frames),
                                "--dump",
                                "last:" + run.PathOf("last.json")};
  for (const std::string& a : plan.args) args.push_back(a);
  if (!plan.events.empty()) {
    std::ofstream(run.PathOf("input.json"))
        << nlohmann::json{{"events", ScaledEvents(plan.events, size)}}.dump();
    args.push_back("--input");
    args.push_back(run.PathOf("input.json"));
  }
  for (const auto& [name, frame] : plan.shots) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(frame) + ":" +
                   (shots / (size.Text() + "_" + name + ".png")).string());
  }
  const RunResult r = run.Exec(args);
  RunOutcome out;
  if (r.exitCode != 0) {
    out.error = "exit " + std::to_string(r.exitCode) + ": " + r.output;
    return out;
  }
  out.dump = run.ReadJson("last.json");
  return out;
}

// Every shown UI element's centre is on the screen and the camera shows the design area.
void CheckDump(const nlohmann::json& dump, Size size, const std::string& what) {
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string& here) {
    if (!o["activeInHierarchy"].get<bool>()) return;
    bool ui = false;
    for (auto& c : o["components"]) {
      if (c["type"] == "UIImage" || c["type"] == "UIText") ui = true;
      if (c["type"] == "Camera") {
        EXPECT_EQ(c["fitMode"], "Inside") << what << here;
      }
    }
    if (ui && o.contains("screen") && o["screen"].is_array()) {
      const double x = o["screen"][0].get<double>(), y = o["screen"][1].get<double>();
      EXPECT_TRUE(x >= 0 && y >= 0 && x <= size.w && y <= size.h)
          << what << ": " << here << " at " << x << ", " << y;
    }
  });
}

// The share of pure black pixels along the screenshot's four edges: bars where the picture
// stopped short of the screen.
double BlackAtTheEdges(const SDL_Surface& s) {
  int black = 0, all = 0;
  const auto at = [&s](int x, int y) {
    Uint32 v;
    std::memcpy(&v, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    return v & 0x00FFFFFFu;
  };
  for (int x = 0; x < s.w; ++x)
    for (int y : {0, s.h - 1}) black += at(x, y) == 0, ++all;
  for (int y = 0; y < s.h; ++y)
    for (int x : {0, s.w - 1}) black += at(x, y) == 0, ++all;
  return all ? static_cast<double>(black) / all : 0.0;
}

// Fits a picture into a cell of the sheet, keeping its proportions, smoothly.
void Paste(SDL_Surface& sheet, const fs::path& file, SDL_Rect cell) {
  SurfacePtr shot(IMG_Load(file.string().c_str()));
  if (!shot) return;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  EXPECT_LT(BlackAtTheEdges(*argb), 0.02) << file.filename() << ": black bars beside the picture";
  const double k =
      std::min(static_cast<double>(cell.w) / argb->w, static_cast<double>(cell.h) / argb->h);
  SDL_Rect to{0, 0, std::max(1, static_cast<int>(argb->w * k)),
              std::max(1, static_cast<int>(argb->h * k))};
  to.x = cell.x + (cell.w - to.w) / 2;
  to.y = cell.y + (cell.h - to.h) / 2;
  SDL_SoftStretchLinear(argb.get(), nullptr, &sheet, &to);
}

TEST(ScreensSheet, EveryScreenAtEveryShapeFitsAndGoesOnTheContactSheet) {
  const fs::path out = fs::path(TS_CONTENT_DIR).parent_path() / "screens";
  fs::create_directories(out);
  const std::vector<Plan> plans = Plans();
  struct Job {
    Size size;
    const Plan* plan;
    std::future<RunOutcome> result;
  };
  std::vector<Job> jobs;
  for (const Size& size : kSizes)
    for (const Plan& plan : plans) jobs.push_back({size, &plan, {}});
  // A few runs at a time: the machine is shared.
  constexpr std::size_t kAtOnce = 3;
  for (std::size_t start = 0; start < jobs.size(); start += kAtOnce) {
    for (std::size_t i = start; i < std::min(jobs.size(), start + kAtOnce); ++i)
      jobs[i].result =
          std::async(std::launch::async, Play, std::cref(*jobs[i].plan), jobs[i].size, out);
    for (std::size_t i = start; i < std::min(jobs.size(), start + kAtOnce); ++i) {
      const RunOutcome r = jobs[i].result.get();
      const std::string what = jobs[i].size.Text() + " " + jobs[i].plan->shots.front().first;
      ASSERT_TRUE(r.error.empty()) << what << ": " << r.error;
      CheckDump(r.dump, jobs[i].size, what);
    }
  }

  constexpr int kCell = 300, kGap = 12;
  const int width = static_cast<int>(kShots.size()) * (kCell + kGap) + kGap;
  const int height = static_cast<int>(kSizes.size()) * (kCell + kGap) + kGap;
  SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(sheet);
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 36, 52));
  for (std::size_t row = 0; row < kSizes.size(); ++row) {
    for (std::size_t col = 0; col < kShots.size(); ++col) {
      const fs::path shot = out / (kSizes[row].Text() + "_" + kShots[col] + ".png");
      EXPECT_TRUE(fs::exists(shot)) << shot;
      Paste(*sheet, shot,
            {kGap + static_cast<int>(col) * (kCell + kGap),
             kGap + static_cast<int>(row) * (kCell + kGap), kCell, kCell});
    }
  }
  ASSERT_EQ(IMG_SavePNG(sheet.get(), (out / "contact_sheet.png").string().c_str()), 0)
      << IMG_GetError();
}

}  // namespace
}  // namespace ts::testing

namespace ts::testing {
namespace {

// The local x of a stage button of the select screen in a dump.
double ButtonX(const nlohmann::json& dump, const std::string& name) {
  double x = 0.0;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["name"] == name) x = o["localPosition"][0].get<double>();
  });
  return x;
}

TEST(LockedStage, ATapShakesTheTileAndKnocksWithoutLeavingTheScreen) {
  GameRun run;
  // Stage 2 is locked on a first run; its tile's centre is at (280, 340) on the 720x1280 screen.
  std::ofstream(run.PathOf("tap.json"))
      << R"({"events": [{"frame": 20, "type": "down", "x": 280, "y": 340}, {"frame": 24, "type": "up", "x": 280, "y": 340}]})";
  const RunResult r = run.Exec(
      {"--headless", "--scene", "StageSelect", "--frames", "90", "--input", run.PathOf("tap.json"),
       "--trace", run.PathOf("trace.jsonl"), "--dump", "23:" + run.PathOf("pressed.json"), "--dump",
       "28:" + run.PathOf("shaking.json"), "--dump", "last:" + run.PathOf("last.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::uint64_t> knocks;
  bool left = false;
  for (const auto& line : run.ReadJsonLines("trace.jsonl")) {
    if (line.value("event", "") == "audio.play" && line.value("clip", "") == "LOCKED_SE")
      knocks.push_back(line["frame"].get<std::uint64_t>());
    if (line.value("event", "") == "scene.load" && line["frame"].get<std::uint64_t>() > 1)
      left = true;
  }
  EXPECT_EQ(knocks, std::vector<std::uint64_t>{24}) << "one knock, at the release";
  EXPECT_FALSE(left) << "a locked stage does not start";
  EXPECT_EQ(ButtonX(run.ReadJson("pressed.json"), "StageButton02"), -80.0) << "still while held";
  EXPECT_NE(ButtonX(run.ReadJson("shaking.json"), "StageButton02"), -80.0) << "shaking";
  EXPECT_NEAR(ButtonX(run.ReadJson("last.json"), "StageButton02"), -80.0, 1e-3)
      << "back in its place";
}

}  // namespace
}  // namespace ts::testing
