/*
 * Checks the reader of input scripts: which events it accepts, what they become, and how it words
 * a refusal. Good texts go straight through ParseInputScript and are compared as values. Bad ones
 * are mostly written to a file and installed, because a refusal must also leave the engine without
 * an Input module. Error messages are part of what is tested: they start with the file, then name
 * the event by its index from 0 and the field.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/InstallInput.h"
#include "engine/input/detail/InputScriptFormat.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

TEST(InputScriptFile, EveryEventTypeIsRead) {
  const auto events = ParseInputScript(R"({"events": [
    {"frame": 1, "type": "down", "x": 1.5, "y": 2, "note": "extra members are ignored"},
    {"frame": 1, "type": "move", "x": 3, "y": 4},
    {"frame": 2, "type": "up", "x": 5, "y": 6},
    {"frame": 4, "type": "down", "x": 0, "y": 0},
    {"frame": 9, "type": "cancel", "x": 7, "y": 8},
    {"frame": 9, "type": "key", "key": "back"}]})",
                                       "s.json");
  // Key::Back in the pointer rows is just the value the field holds when the text gives no key; it
  // has meaning only for the last event.
  const std::vector<ScriptEvent> expected = {
      {1, ScriptEventType::Down, {1.5f, 2}, Key::Back},
      {1, ScriptEventType::Move, {3, 4}, Key::Back},
      {2, ScriptEventType::Up, {5, 6}, Key::Back},
      {4, ScriptEventType::Down, {0, 0}, Key::Back},
      {9, ScriptEventType::Cancel, {7, 8}, Key::Back},
      {9, ScriptEventType::Key, {}, Key::Back},
  };
  EXPECT_EQ(events, expected);
}

TEST(InputScriptFile, AppEventsCarryTheirStateAndNoPosition) {
  const auto events = ParseInputScript(R"({"events": [
    {"frame": 3, "type": "app", "state": "background"},
    {"frame": 7, "type": "app", "state": "foreground"}]})",
                                       "s.json");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, ScriptEventType::App);
  EXPECT_TRUE(events[0].background);
  EXPECT_EQ(events[1].frame, 7u);
  EXPECT_FALSE(events[1].background);
  // Compares the exact text, so it fixes the order of the members as well as the absence of "x"
  // and "y".
  EXPECT_EQ(ScriptEventToJson(events[0]).dump(),
            R"({"frame":3,"type":"app","state":"background"})");
}

struct BadScript {
  const char* what;
  const char* text;
  // A fragment is enough: "must be one of down, move, up, cancel, key" also matches a message
  // whose list goes on with "app".
  const char* message;  // what the error says after the file's name
  // Makes GoogleTest print the short description, not the struct's raw contents.
  friend void PrintTo(const BadScript& c, std::ostream* os) { *os << c.what; }
};

class BadInputScripts : public ::testing::TestWithParam<BadScript> {};

// The cases run through InstallInput, not the parser alone, so the file name in the message is the
// full path that was configured.
TEST_P(BadInputScripts, AreRefusedNamingFileEventAndField) {
  const BadScript& c = GetParam();
  TestWorld w;
  w.Write("bad.json", c.text);
  const std::string path = (w.content.Path() / "bad.json").string();
  InputSettings settings;
  settings.scriptPath = path;
  try {
    InstallInput(w.E(), settings);
    // Leaves the test at once, so the module check at the end applies only to refused scripts.
    FAIL() << c.what << " was accepted";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    const std::string prefix = "input script '" + path + "': ";
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    // The search begins after the prefix, so text that happens to occur in the path cannot satisfy
    // it.
    EXPECT_NE(message.find(c.message, prefix.size()), std::string::npos)
        << c.what << ": " << message;
  }
  // The world had no input before, so a null module shows that the failed installation registered
  // nothing.
  EXPECT_EQ(w.E().Module<Input>(), nullptr) << "nothing is installed";
}

// Some faults depend on earlier events: frame 2 after frame 3 and a second "down" without an "up"
// are both blamed on event 1, the later one. Repeating a frame number is allowed; only going back
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Input, BadInputScripts,
    ::testing::Values(
        BadScript{"not JSON", R"({"events": [)", "not valid JSON"},
        BadScript{"no events", R"({"frames": []})", "expected an object with an \"events\" array"},
        BadScript{"events not a list", R"({"events": {}})",
                  "expected an object with an \"events\" array"},
        BadScript{"an event that is not an object", R"({"events": [3]})",
                  "event 0: must be an object"},
        BadScript{"no frame", R"({"events": [{"type": "move", "x": 1, "y": 1}]})",
                  "event 0: field 'frame': missing"},
        BadScript{"frame 0", R"({"events": [{"frame": 0, "type": "move", "x": 1, "y": 1}]})",
                  "event 0: field 'frame': must be a whole number from 1"},
        BadScript{"a negative frame",
                  R"({"events": [{"frame": -3, "type": "move", "x": 1, "y": 1}]})",
                  "event 0: field 'frame': must be a whole number from 1"},
        BadScript{"a fractional frame",
                  R"({"events": [{"frame": 1.5, "type": "move", "x": 1, "y": 1}]})",
                  "event 0: field 'frame': must be a whole number from 1"},
        BadScript{"a frame as text",
                  R"({"events": [{"frame": "2", "type": "move", "x": 1, "y": 1}]})",
                  "event 0: field 'frame': must be a whole number from 1"},
        BadScript{"frames going back",
                  R"({"events": [{"frame": 3, "type": "move", "x": 1, "y": 1},
                                 {"frame": 2, "type": "move", "x": 1, "y": 1}]})",
                  "event 1: field 'frame': 2 comes after frame 3"},
        BadScript{"an unknown type",
                  R"({"events": [{"frame": 1, "type": "jump", "x": 1, "y": 1}]})",
                  "event 0: field 'type': must be one of down, move, up, cancel, key"},
        BadScript{"no x", R"({"events": [{"frame": 1, "type": "down", "y": 1}]})",
                  "event 0: field 'x': missing"},
        BadScript{"y as text", R"({"events": [{"frame": 1, "type": "down", "x": 1, "y": "top"}]})",
                  "event 0: field 'y': must be a number"},
        BadScript{"a key event without a key", R"({"events": [{"frame": 1, "type": "key"}]})",
                  "event 0: field 'key': missing"},
        BadScript{"an unknown key", R"({"events": [{"frame": 1, "type": "key", "key": "home"}]})",
                  "event 0: field 'key': must be \"back\""},
        BadScript{"an app event without a state", R"({"events": [{"frame": 1, "type": "app"}]})",
                  "event 0: field 'state': missing"},
        BadScript{"an unknown app state",
                  R"({"events": [{"frame": 1, "type": "app", "state": "asleep"}]})",
                  "event 0: field 'state': must be \"background\" or \"foreground\""},
        BadScript{"a release without a press",
                  R"({"events": [{"frame": 1, "type": "up", "x": 1, "y": 1}]})",
                  "event 0: field 'type': \"up\" while the pointer is not down"},
        BadScript{"a press while pressed",
                  R"({"events": [{"frame": 1, "type": "down", "x": 1, "y": 1},
                                 {"frame": 2, "type": "down", "x": 1, "y": 1}]})",
                  "event 1: field 'type': \"down\" while the pointer is already down"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Text no script writer makes: each is refused with the reader's own one-line error.
const std::string kDeepScript = R"({"events": )" + std::string(100000, '[');
// Both strings live at namespace scope because the cases keep only their c_str() pointers, which
// must stay valid while the tests run.
const std::string kHugeString =
    R"({"events": [{"frame": 1, "type": ")" + std::string(100000, 'x') + R"("}]})";

// A second set for the same tests; its own prefix keeps Case0 here apart from Case0 above. The
// numbers sit just past different limits. 1e400 exceeds a double and fails as JSON, whereas 1e300
// fits a double but not a float (about 3.4e38), so the field check refuses it.
// 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BadInputScripts,
    ::testing::Values(
        BadScript{"deep nesting", kDeepScript.c_str(),
                  "not valid JSON: arrays and objects nest deeper"},
        BadScript{"a number beyond a double",
                  R"({"events": [{"frame": 1, "type": "down", "x": 1e400, "y": 1}]})",
                  "not valid JSON"},
        BadScript{"a coordinate beyond a float",
                  R"({"events": [{"frame": 1, "type": "down", "x": 1e300, "y": 1}]})",
                  "event 0: field 'x': must be a number of screen pixels, not 1e+300"},
        BadScript{
            "a frame beyond 64 bits",
            R"({"events": [{"frame": 18446744073709551616, "type": "move", "x": 1, "y": 1}]})",
            "event 0: field 'frame': must be a whole number from 1"},
        BadScript{"a long type quoted short", kHugeString.c_str(),
                  "must be one of down, move, up, cancel, key, app, not \"xxxx"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The offending type is 100000 characters long; quoting it whole would bury the file, event and
// field in the message.
TEST(InputScriptFile, ErrorsQuoteAShortExcerpt) {
  try {
    ParseInputScript(kHugeString, "long.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    // The limit covers the full message, prefix and explanation included, not only the excerpt.
    EXPECT_LT(std::string(e.what()).size(), 300u) << "the whole value was quoted";
  }
}

TEST(InputScriptFile, AMissingFileIsNamed) {
  TestWorld w;
  InputSettings settings;
  settings.scriptPath = (w.content.Path() / "absent.json").string();
  try {
    InstallInput(w.E(), settings);
    FAIL() << "a missing script was accepted";
  } catch (const std::runtime_error& e) {
    // Compared in full: no event or field applies when the file itself cannot be opened.
    EXPECT_EQ(std::string(e.what()), "input script '" + settings.scriptPath + "': cannot be read");
  }
}

TEST(InputRecordingFile, AFileThatCannotBeCreatedIsNamed) {
  TestWorld w;
  InputSettings settings;
  // The parent folder does not exist, and the recorder is expected to fail rather than create it.
  settings.recordPath = (w.content.Path() / "no-such-folder" / "rec.json").string();
  try {
    // The failure has to surface here, at installation, and not after a session has been played
    // and its recording lost.
    InstallInput(w.E(), settings);
    FAIL() << "an impossible recording was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "input recording '" + settings.recordPath + "': cannot be created");
  }
  // An unusable recording path blocks the installation just as a bad script does.
  EXPECT_EQ(w.E().Module<Input>(), nullptr);
}

}  // namespace
}  // namespace ts::testing
