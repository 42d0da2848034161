// Custom analytics events: one JSON line each in analytics.jsonl, and a trace line.
#include "sdk/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

using nlohmann::json;

// Parses the file one line at a time, so an event spread over several lines makes the test fail. A
// file that is not there gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(json::parse(line));  // throws on a bad line
  return out;
}

// An engine with the analytics module writing into a temporary directory, and a listener that
// collects every trace line.
struct AnalyticsWorld {
  AnalyticsWorld() {
    world.E().GetTrace().SetListener([this](const json& line) { trace.push_back(line); });
    analytics = &world.E().AddModule(std::make_unique<Analytics>(world.E(), data.Path().string()));
  }
  // Members are destroyed in reverse order, so trace goes before world. The listener has to be
  // removed first, or a line traced while the engine goes down would be pushed into a dead vector.
  ~AnalyticsWorld() { world.E().GetTrace().SetListener({}); }
  // The listener holds this, so a copy would leave it pointing at the first object.
  AnalyticsWorld(const AnalyticsWorld&) = delete;
  AnalyticsWorld& operator=(const AnalyticsWorld&) = delete;
  std::filesystem::path File() const { return data.Path() / "analytics.jsonl"; }
  TestWorld world;
  TempDir data;
  Analytics* analytics = nullptr;
  std::vector<json> trace;
};

TEST(Analytics, ALinkInPlaceOfTheFileIsNeverWrittenThrough) {
  AnalyticsWorld w;
  TempDir elsewhere;
  const auto target = elsewhere.Path() / "precious.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(target) << "precious\n";
  std::filesystem::create_symlink(target, w.File());
  LogCapture log;
  // Keeps the expected warning out of the test output. It is switched on again below because the
  // setting is global.
  Log::SetStderrEnabled(false);
  EXPECT_EQ(w.analytics->CustomEvent("StageClear", {{"stage", std::int32_t{1}}}),
            AnalyticsResult::Error);
  EXPECT_EQ(w.analytics->CustomEvent("StageClear", {{"stage", std::int32_t{2}}}),
            AnalyticsResult::Error);
  Log::SetStderrEnabled(true);
  std::ifstream in(target);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "precious\n");
  // Two events were refused but only one warning is logged: the failure is reported once, not for
  // each event.
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"warning: analytics: cannot write " + w.File().string() +
                                     ": a link stands in place of the file"});
  EXPECT_EQ(w.trace.size(), 2u) << "still traced";
}

struct EventCase {
  const char* name;
  AnalyticsParams params;
  json expected;
};

TEST(Analytics, EachEventIsOneJsonLineWithItsValues) {
  const std::int32_t stage = 3;
  // The mixed case covers what could be lost on the way: a negative number, quotes that need
  // escaping, and 1 << 40 = 1099511627776, which does not fit in 32 bits. The ratio 2.5 is exact
  // in binary, so float and double agree. NoValues needs json::object(), as empty braces would
  // make a null.
  const std::vector<EventCase> cases = {
      {"StageClear", {{"stage", stage}}, {{"stage", 3}}},
      {"GameOver", {{"stage", std::int32_t{20}}}, {{"stage", 20}}},
      {"NoValues", {}, json::object()},
      {"Mixed",
       {{"count", std::int64_t{-7}},
        {"ratio", 2.5f},
        {"label", "tower \"B\""},
        {"big", std::int64_t{1} << 40}},
       {{"count", -7}, {"ratio", 2.5}, {"label", "tower \"B\""}, {"big", std::int64_t{1} << 40}}},
  };
  AnalyticsWorld w;
  // Gives the events a frame number other than zero: all of them are sent after frame 3 and must
  // carry that number.
  w.world.Frames(3);
  for (const EventCase& c : cases)
    EXPECT_EQ(w.analytics->CustomEvent(c.name, c.params), AnalyticsResult::Ok) << c.name;

  const auto lines = ReadLines(w.File());
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], cases[i].name);
    EXPECT_EQ(lines[i]["params"], cases[i].expected) << cases[i].name;
    EXPECT_EQ(lines[i]["frame"], 3);
  }
  // Whole numbers stay whole numbers in the file.
  EXPECT_TRUE(lines[0]["params"]["stage"].is_number_integer());
  // A type check is needed here, because the JSON library compares numbers by value across integer
  // and float.
  EXPECT_TRUE(lines[3]["params"]["ratio"].is_number_float());
}

TEST(Analytics, EachEventIsTracedWithItsNameAndValues) {
  AnalyticsWorld w;
  w.analytics->CustomEvent("GameOver", {{"stage", 4}});
  ASSERT_EQ(w.trace.size(), 1u);
  EXPECT_EQ(w.trace[0]["event"], "analytics");
  EXPECT_EQ(w.trace[0]["name"], "GameOver");
  EXPECT_EQ(w.trace[0]["params"], (json{{"stage", 4}}));
}

TEST(Analytics, EventsAreAppendedToWhatTheFileHeldAndOnDiskAtOnce) {
  AnalyticsWorld w;
  { std::ofstream(w.File()) << R"({"name":"Earlier","params":{}})" << '\n'; }
  w.analytics->CustomEvent("StageClear", {{"stage", 1}});
  // Read back while the service is still alive: nothing waits in a buffer.
  const auto lines = ReadLines(w.File());
  // The line written beforehand is kept and stays first, so the service appends and does not
  // truncate.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Earlier");
  EXPECT_EQ(lines[1]["name"], "StageClear");
}

TEST(Analytics, AFileThatCannotBeWrittenIsLoggedOnceAndNotFatal) {
  LogCapture log;
  TestWorld world;
  TempDir data;
  // Several levels are missing, not just the last one. The check at the end makes sure that the
  // service did not create them.
  const std::string missing = (data.Path() / "no" / "such" / "dir").string();
  Analytics analytics(world.E(), missing);
  EXPECT_EQ(analytics.CustomEvent("StageClear", {{"stage", 1}}), AnalyticsResult::Error);
  EXPECT_EQ(analytics.CustomEvent("GameOver", {{"stage", 1}}), AnalyticsResult::Error);
  int warnings = 0;
  // A prefix match, because the reason that follows the path is left open.
  for (auto& line : log.Lines())
    if (line.rfind("warning: analytics: cannot write " + missing + "/analytics.jsonl", 0) == 0)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Analytics, RefusedEventsAreErrors) {
  struct Case {
    const char* what;
    std::string directory;
    std::string name;
  };
  TempDir data;
  // Each case lacks one thing only, named in what, so that each refusal is tested by itself.
  const Case cases[] = {{"no name", data.Path().string(), ""},
                        {"no data directory", "", "StageClear"}};
  for (const Case& c : cases) {
    TestWorld world;
    Analytics analytics(world.E(), c.directory);
    EXPECT_EQ(analytics.CustomEvent(c.name, {{"stage", 1}}), AnalyticsResult::Error) << c.what;
  }
  // The directory of the first case exists and could have been written to, so a missing file shows
  // that the event was refused before anything was opened.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "analytics.jsonl"));
}

}  // namespace
}  // namespace ts::testing
