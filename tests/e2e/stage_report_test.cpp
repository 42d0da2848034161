// The stage report (scripts/stage-report runs the disabled case below): per stage, the fairness
// of its solution, the clear rate of random plays, the single-column towers that clear and what
// its special block did in the solution. Progress goes to standard error as it runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "tests/e2e/StageMeasures.h"

namespace ts::testing {
namespace {

int EnvInt(const char* name, int fallback) {
  // A variable set to an empty string counts as unset and gives the fallback.
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Perturbed solution plays that clear, out of `runs` (seeded as the fairness test seeds them).
int FairClears(int stage, int runs, int width) {
  const auto script = ReadScript(SolutionPath(stage));
  // The same frame budget as in the fairness test. Together with the same seeds it makes the first
  // ten runs here the very plays that test judges.
  const std::uint64_t frames =
      LastFrame(script) + kSettleFrames + kNudgeFrames * 2 * PressesOf(script).size();
  // Each run depends only on its own seed, so the order in which the parallel runs finish does not
  // change the sum.
  const auto cleared = InParallel(runs, width, [&](int run) {
    const auto seed = static_cast<std::uint32_t>(stage * 1000 + run);
    return PlayStage(stage, PerturbedScript(script, seed), frames).Cleared() ? 1 : 0;
  });
  int sum = 0;
  for (int c : cleared) sum += c;
  return sum;
}

// GoogleTest skips a DISABLED_ test unless it is asked to run disabled ones. Nothing is asserted
// here: the case measures and prints, and the limits are held by other tests.
TEST(StageReport, DISABLED_Table) {
  const int fairRuns = EnvInt("TS_REPORT_FAIR_RUNS", 10);
  const int randomRuns = EnvInt("TS_REPORT_RANDOM_RUNS", 40);
  const int width = EnvInt("TS_REPORT_JOBS", 6);
  const int first = EnvInt("TS_REPORT_FIRST", 1);
  // Stage numbers index StageList() directly, with entry 0 left out of the default range, so the
  // last stage is the size less one: 21 entries end at stage 20.
  const int last = EnvInt("TS_REPORT_LAST", static_cast<int>(StageList().size()) - 1);
  std::ostringstream table;
  // The curve: a bar a stage, the random-play clear rate ('#', 2.5 % each) beside the fairness
  // ('=', one per clearing perturbed play).
  std::ostringstream curve;
  // Opens a fenced block, closed after the loop, so that the bars keep a fixed character width
  // when the report is shown as Markdown.
  curve << "```text\nstage  random plays that clear (# = 2.5 %)             fairness\n";
  table << "| Stage | Fair | Random clears | Towers that clear (x px) | Centre | Special block in "
           "the solution | Special block parked elsewhere: clears at (x px) |\n"
           "| --- | --- | --- | --- | --- | --- | --- |\n";
  for (int stage = first; stage <= last; ++stage) {
    const std::string name = StageList()[static_cast<std::size_t>(stage)];
    std::cerr << name << ": fairness..." << std::flush;
    const int fair = FairClears(stage, fairRuns, width);
    std::cerr << " " << fair << "/" << fairRuns << "; random plays..." << std::flush;
    const double random = RandomClearRate(stage, randomRuns, width);
    // The cast truncates, so adding 0.5 rounds to the nearest: a rate of 0.29 times 100 can come
    // out just below 29 and would otherwise print as 28.
    std::cerr << " " << static_cast<int>(random * 100 + 0.5) << " %; towers..." << std::flush;
    const auto towers =
        InParallel(kColumns, width, [&](int k) { return ColumnClears(stage, ColumnX(k)) ? 1 : 0; });
    std::string clearing;
    for (int k = 0; k < kColumns; ++k)
      if (towers[static_cast<std::size_t>(k)])
        clearing += (clearing.empty() ? "" : " ") + std::to_string(static_cast<int>(ColumnX(k)));
    // The middle tower has already been played above, so the centre column of the table costs no
    // further play. Integer division picks index 4 of 9 columns, for example.
    const bool centre = towers[static_cast<std::size_t>(kColumns / 2)] != 0;
    std::cerr << " " << (clearing.empty() ? "none" : clearing) << "; special..." << std::flush;
    const std::string special = SpecialUse(stage);
    std::cerr << " " << (special.empty() ? "-" : special) << "; parked..." << std::flush;
    std::string parked;
    for (int block : SpecialBlockIndices(stage)) {
      std::string xs;
      for (int x : ParkedSpecialClears(stage, block, width))
        xs += (xs.empty() ? "" : " ") + std::to_string(x);
      // The explicit std::string is needed because the conditional yields a plain character
      // pointer, and two of those cannot be added.
      parked += (parked.empty() ? "" : "; ") + std::string("block ") + std::to_string(block) +
                ": " + (xs.empty() ? "none" : xs);
    }
    if (parked.empty()) parked = "-";
    std::cerr << " " << parked << std::endl;
    char rate[32];
    // Turns the rate back into a count: 0.25 of 40 runs prints as "10/40 (25 %)".
    std::snprintf(rate, sizeof rate, "%d/%d (%.0f %%)", static_cast<int>(random * randomRuns + 0.5),
                  randomRuns, random * 100);
    char label[16];
    std::snprintf(label, sizeof label, "%5d  ", stage);
    // The bar is 40 characters wide, 2.5 % each, so 0.25 gives 10 hashes and 30 spaces. The rate
    // must stay within 0 and 1, or the padding count below would go negative before its unsigned
    // cast.
    const int hashes = static_cast<int>(random * 40 + 0.5);
    curve << label << std::string(static_cast<std::size_t>(hashes), '#')
          << std::string(static_cast<std::size_t>(40 - hashes), ' ') << " "
          << std::string(static_cast<std::size_t>(fair), '=') << " " << fair << "/" << fairRuns
          << "\n";
    table << "| " << stage << " | " << fair << "/" << fairRuns << " | " << rate << " | "
          << (clearing.empty() ? "none" : clearing) << " | " << (centre ? "clears" : "fails")
          << " | " << (special.empty() ? "-" : special) << " | " << parked << " |\n";
  }
  curve << "```\n";
  // The tables go to standard output in one piece at the end, apart from the progress on standard
  // error, so they can be redirected without it.
  std::cout << "\n" << table.str() << "\n" << curve.str() << "\n" << std::flush;
}

}  // namespace
}  // namespace ts::testing
