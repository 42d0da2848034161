#pragma once
// What the stage report measures of a stage, played in the executable: single-column towers
// (every block dropped on one vertical line, each once the pile has come to rest), random plays
// (seeded drops at random places) and what the special block did in the solution's play.
#include <cmath>
#include <cstdint>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/StageFairness.h"

namespace ts::testing {

inline constexpr int kColumnHold = 6;       // frames between press and release
inline constexpr int kColumnLook = 30;      // frames between two looks at the pile
inline constexpr int kColumnMaxLooks = 16;  // a pile still moving after 8 s gets the next block
inline constexpr double kUnitPixels = 100;  // one world unit on the 720x1280 reference screen
inline constexpr double kCentreX = 360;     // the screen's centre line
inline constexpr int kColumns = 9;          // towers are tried at nine x positions
inline constexpr double kColumnStep = 72;   // 0.72 units apart, the centre line among them

// The x of tower `k` (0 to kColumns - 1) in reference pixels; tower 4 is the centre line.
inline double ColumnX(int k) {
  return kColumnStep * (k + 1);
}

struct ColumnPlay {
  nlohmann::json script = {{"events", nlohmann::json::array()}};
  bool dead = false;   // a block fell into the fail region
  bool stuck = false;  // a block could not be dropped anywhere on the line
  std::string log;
};

inline bool PileAtRest(const nlohmann::json& dump) {
  bool rest = true;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["tag"] != "Block" || !o["activeInHierarchy"].get<bool>()) return;
    for (auto& c : o["components"])
      if (c["type"] == "RigidBody" && c["velocity"] != nlohmann::json::array({0.0, 0.0}))
        rest = false;
  });
  return rest;
}

// Whether the stage starts with a mechanic card shown (it takes the first touch).
inline bool CardShown(int stage) {
  GameRun run;
  const auto r = run.Exec({"--headless", "--stage", std::to_string(stage), "--frames", "3",
                           "--dump", "last:" + run.PathOf("d.json")});
  if (r.exitCode != 0) return false;
  const nlohmann::json dump = run.ReadJson("d.json");
  const nlohmann::json* card = FindObject(dump, "MechanicCard");
  return card && (*card)["activeInHierarchy"].get<bool>();
}

// The frame of the tap that puts a stage's card away in the plays made here.
inline constexpr int kCardTapFrame = 5;

// The presses of a solution that drop blocks: on a stage with a card, all but the first.
inline std::vector<Press> DropPresses(int stage, bool card) {
  auto presses = PressesOf(ReadScript(SolutionPath(stage)));
  if (card && !presses.empty()) presses.erase(presses.begin());
  return presses;
}

// Drops block after block on the vertical line at `x`: each released at the height of the
// solution's first drop (or one unit higher at a time while the preview is refused there), each
// once every block in play has come to rest. A card is put away by a tap first.
inline ColumnPlay DropAllInColumn(int stage, double x) {
  const bool card = CardShown(stage);
  const auto solution = DropPresses(stage, card);
  ColumnPlay play;
  if (card) {
    play.script["events"].push_back(
        {{"frame", kCardTapFrame}, {"type", "down"}, {"x", kCentreX}, {"y", 640}});
    play.script["events"].push_back(
        {{"frame", kCardTapFrame + 4}, {"type", "up"}, {"x", kCentreX}, {"y", 640}});
  }
  const double firstY = solution.front().events.back()["y"].get<double>();
  std::int64_t press = solution.front().Down();
  int dropped = 0;
  double y = firstY;
  for (;;) {
    nlohmann::json events = play.script["events"];
    events.push_back({{"frame", press}, {"type", "down"}, {"x", x}, {"y", y}});
    events.push_back({{"frame", press + kColumnHold}, {"type", "up"}, {"x", x}, {"y", y}});
    const std::int64_t look0 = press + kColumnHold + 2;
    GameRun run;
    run.dir.Write("input.json", nlohmann::json({{"events", events}}).dump());
    std::vector<std::string> args = {"--headless",
                                     "--stage",
                                     std::to_string(stage),
                                     "--input",
                                     run.PathOf("input.json"),
                                     "--frames",
                                     std::to_string(look0 + kColumnLook * kColumnMaxLooks)};
    for (int k = 0; k <= kColumnMaxLooks; ++k) {
      args.push_back("--dump");
      args.push_back(std::to_string(look0 + kColumnLook * k) + ":" +
                     run.PathOf("look" + std::to_string(k) + ".json"));
    }
    const auto r = run.Exec(args);
    if (r.exitCode != 0) {
      play.log += r.output;
      play.stuck = true;
      return play;
    }
    const StageOutcome first = OutcomeOf(run.ReadJson("look0.json"));
    if (first.dropped == dropped) {
      // Refused: the preview overlapped something (or a card took the press). One unit higher.
      y -= kUnitPixels;
      if (y < 0) {
        play.stuck = true;
        play.log += " block " + std::to_string(dropped) + " refused all along the line;";
        return play;
      }
      continue;
    }
    play.script["events"] = events;
    ++dropped;
    std::int64_t rest = look0 + kColumnLook * kColumnMaxLooks;
    for (int k = 0; k <= kColumnMaxLooks; ++k) {
      const auto dump = run.ReadJson("look" + std::to_string(k) + ".json");
      const StageOutcome o = OutcomeOf(dump);
      if (o.dead) {
        play.dead = true;
        play.log += " a block fell after drop " + std::to_string(dropped) + ";";
        return play;
      }
      if (PileAtRest(dump)) {
        rest = look0 + kColumnLook * k;
        break;
      }
    }
    if (dropped == first.blocks) return play;
    press = rest + 1;
    y = firstY;
  }
}

// Whether a single-column tower at `x` clears the stage; a tower that left a block undropped
// counts as not clearing (and says so in `log`).
inline bool ColumnClears(int stage, double x, std::string* log = nullptr) {
  const ColumnPlay play = DropAllInColumn(stage, x);
  if (log) *log = play.log;
  if (play.stuck || play.dead) return false;
  return PlayStage(stage, play.script, LastFrame(play.script) + kSettleFrames).Cleared();
}

// ---- Random plays ----

inline constexpr int kRandomPressGap = 120;  // one press every two seconds
inline constexpr int kRandomHold = 6;
inline constexpr int kRandomBand = 100;  // pixels around the solution's releases

// The box (screen pixels) a random press falls in: a unit wider on each side than the box of
// the solution's releases, where a player would drop on this stage.
struct Band {
  int left = 100000;
  int right = 0;
  int top = 100000;
  int bottom = 0;
};

inline Band ReleaseBand(int stage) {
  const auto presses = PressesOf(ReadScript(SolutionPath(stage)));
  Band b;
  for (const Press& p : presses) {
    const int x = static_cast<int>(p.events.back()["x"].get<double>());
    const int y = static_cast<int>(p.events.back()["y"].get<double>());
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  }
  b.left = std::max(0, b.left - kRandomBand);
  b.right = std::min(720, b.right + kRandomBand);
  // Below the pause button at the top of the screen.
  b.top = std::max(240, b.top - kRandomBand);
  b.bottom += kRandomBand;
  return b;
}

// `presses` presses at random places in `band`, one every two seconds from frame 20.
inline nlohmann::json RandomScript(int presses, Band band, std::uint32_t seed) {
  std::mt19937 rng(seed);
  nlohmann::json events = nlohmann::json::array();
  for (int i = 0; i < presses; ++i) {
    const int x = band.left +
                  static_cast<int>(rng() % static_cast<std::uint32_t>(band.right - band.left + 1));
    const int y =
        band.top + static_cast<int>(rng() % static_cast<std::uint32_t>(band.bottom - band.top + 1));
    const int down = 20 + kRandomPressGap * i;
    events.push_back({{"frame", down}, {"type", "down"}, {"x", x}, {"y", y}});
    events.push_back({{"frame", down + kRandomHold}, {"type", "up"}, {"x", x}, {"y", y}});
  }
  return {{"events", events}};
}

inline int BlockCountOf(int stage) {
  return PlayStage(stage, {{"events", nlohmann::json::array()}}, 30).blocks;
}

// Whether a play clears: every block dropped, none lost, and the stage cleared at one of its
// looks (a look before each press and one at the end: a later press may land on a result
// window's button).
inline bool RandomPlayClears(int stage, int blocks, Band band, std::uint32_t seed) {
  const nlohmann::json script = RandomScript(2 * blocks, band, seed);
  GameRun run;
  run.dir.Write("input.json", script.dump());
  const std::uint64_t frames = LastFrame(script) + kSettleFrames;
  std::vector<std::string> args = {"--headless",
                                   "--stage",
                                   std::to_string(stage),
                                   "--input",
                                   run.PathOf("input.json"),
                                   "--frames",
                                   std::to_string(frames)};
  std::vector<std::uint64_t> looks;
  for (std::uint64_t f = 20 + kRandomPressGap; f < frames; f += kRandomPressGap)
    looks.push_back(f - 1);
  looks.push_back(frames);
  for (std::size_t k = 0; k < looks.size(); ++k) {
    args.push_back("--dump");
    args.push_back(std::to_string(looks[k]) + ":" +
                   run.PathOf("look" + std::to_string(k) + ".json"));
  }
  if (run.Exec(args).exitCode != 0) return false;
  for (std::size_t k = 0; k < looks.size(); ++k)
    if (OutcomeOf(run.ReadJson("look" + std::to_string(k) + ".json")).Cleared()) return true;
  return false;
}

// Runs `job(i)` for i in [0, n) on up to `width` threads (each job runs the executable).
template <class Job>
auto InParallel(int n, int width, Job job) {
  using R = decltype(job(0));
  std::vector<R> out(static_cast<std::size_t>(n));
  for (int start = 0; start < n; start += width) {
    std::vector<std::future<R>> running;
    for (int i = start; i < std::min(n, start + width); ++i)
      running.push_back(std::async(std::launch::async, job, i));
    for (std::size_t k = 0; k < running.size(); ++k)
      out[static_cast<std::size_t>(start) + k] = running[k].get();
  }
  return out;
}

// The share of `runs` seeded random plays that clear the stage.
inline double RandomClearRate(int stage, int runs, int width) {
  const int blocks = BlockCountOf(stage);
  const Band band = ReleaseBand(stage);
  const auto cleared = InParallel(runs, width, [&](int i) {
    return RandomPlayClears(stage, blocks, band, static_cast<std::uint32_t>(stage * 7919 + i)) ? 1
                                                                                               : 0;
  });
  int sum = 0;
  for (int c : cleared) sum += c;
  return static_cast<double>(sum) / runs;
}

// ---- The special block in the solution ----

// What the stage's special blocks did in the solution's play, in words ("" for a stage without
// one): whether each bomb went off and whether an extending block grew with a block resting on
// its head.
inline std::string SpecialUse(int stage) {
  const auto script = ReadScript(SolutionPath(stage));
  GameRun run;
  run.dir.Write("input.json", script.dump());
  const auto r =
      run.Exec({"--headless", "--stage", std::to_string(stage), "--input", run.PathOf("input.json"),
                "--frames", std::to_string(LastFrame(script) + kSettleFrames), "--dump",
                "last:" + run.PathOf("last.json")});
  if (r.exitCode != 0) return "did not run";
  const auto dump = run.ReadJson("last.json");
  std::vector<nlohmann::json> blocks;  // positions of the blocks in play
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["tag"] == "Block" && o["activeInHierarchy"].get<bool>() && o.contains("position"))
      blocks.push_back(o["position"]);
  });
  std::string out;
  const auto add = [&](const std::string& s) { out += (out.empty() ? "" : ", ") + s; };
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    for (auto& c : o["components"]) {
      if (c["type"] == "BombBlockAction")
        add(c["isExplosioned"].get<bool>() ? "impact bomb went off" : "impact bomb held");
      if (c["type"] == "BombBlock_TimerAction")
        add(c["isExplosioned"].get<bool>() ? "timer bomb went off" : "timer bomb held");
      if (c["type"] == "ExtendBlockAction") {
        if (!c["isEnd"].get<bool>()) {
          add("extending block did not grow");
          continue;
        }
        // Something rests on the head: a block just above it.
        bool loaded = false;
        for (auto& child : o["children"]) {
          if (child["name"] != "Head") continue;
          const double hx = child["position"][0].get<double>();
          const double hy = child["position"][1].get<double>();
          for (auto& p : blocks) {
            const double bx = p[0].get<double>() - hx;
            const double by = p[1].get<double>() - hy;
            if (by > 0.15 && by < 1.2 && bx > -1.6 && bx < 1.6) loaded = true;
          }
        }
        add(loaded ? "extending block grew under a load" : "extending block grew, unloaded");
      }
    }
  });
  return out;
}

}  // namespace ts::testing

namespace ts::testing {

// ---- The special block kept out of the solution ----

// The drop-list indices of the stage's special blocks (bombs and extending blocks), read from
// the block list's names.
inline std::vector<int> SpecialBlockIndices(int stage) {
  GameRun run;
  const auto r = run.Exec({"--headless", "--stage", std::to_string(stage), "--frames", "30",
                           "--dump", "last:" + run.PathOf("d.json")});
  std::vector<int> out;
  if (r.exitCode != 0) return out;
  const nlohmann::json dump = run.ReadJson("d.json");
  const nlohmann::json* data = FindComponent(dump, "StageData");
  if (!data) return out;
  int i = 0;
  for (const auto& name : (*data)["blockList"]) {
    const std::string n = name.get<std::string>();
    for (const char* kind : {"TimerBomb", "ImpactBomb", "ExtendBlock"})
      if (n.find(kind) != std::string::npos) out.push_back(i);
    ++i;
  }
  return out;
}

// The solution with the press that drops block `block` moved to the column `x` (same height,
// same frames): the block parked elsewhere, everything else as the solution plays it.
inline nlohmann::json SolutionWithBlockAt(int stage, int block, double x) {
  const nlohmann::json script = ReadScript(SolutionPath(stage));
  const int press = block + (CardShown(stage) ? 1 : 0);
  nlohmann::json out = script;
  int downs = -1;
  for (auto& e : out["events"]) {
    if (e["type"] == "down") ++downs;
    if (downs == press) e["x"] = x;
  }
  return out;
}

// The columns (reference pixels) where parking special block `block` still lets the rest of
// the solution clear the stage. Columns within a unit of the solution's own place for it are no
// parking (the block still does its work there) and are not tried.
inline std::vector<int> ParkedSpecialClears(int stage, int block, int width) {
  const std::uint64_t frames = LastFrame(ReadScript(SolutionPath(stage))) + kSettleFrames;
  const auto presses = DropPresses(stage, CardShown(stage));
  const double own = presses.at(static_cast<std::size_t>(block)).events.back()["x"].get<double>();
  const auto cleared = InParallel(kColumns, width, [&](int k) {
    if (std::abs(ColumnX(k) - own) < kUnitPixels) return 0;
    return PlayStage(stage, SolutionWithBlockAt(stage, block, ColumnX(k)), frames).Cleared() ? 1
                                                                                             : 0;
  });
  std::vector<int> xs;
  for (int k = 0; k < kColumns; ++k)
    if (cleared[static_cast<std::size_t>(k)]) xs.push_back(static_cast<int>(ColumnX(k)));
  return xs;
}

}  // namespace ts::testing
