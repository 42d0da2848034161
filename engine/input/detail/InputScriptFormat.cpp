/*
 * Converts between the JSON text of an input script and a list of ScriptEvent. LoadInputScript
 * reads the file and ParseInputScript parses the text, then ParseEvents checks the events one by
 * one through an EventReader and also checks the rules that span events: frame order and the
 * pointer's down and up. Every failure leaves as a std::runtime_error built by FileError, and the
 * first bad event ends the reading. ScriptEventToJson goes the other way, using the same type
 * names.
 */
#include "engine/input/detail/InputScriptFormat.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/ContentFiles.h"
#include "engine/core/JsonText.h"

namespace ts {
namespace {

// Both directions use this table: Type looks a name up to get the type, ScriptEventTypeName the
// reverse. A new type needs an entry here, and its name in the message of Type.
constexpr std::array<std::pair<ScriptEventType, const char*>, 6> kTypeNames{{
    {ScriptEventType::Down, "down"},
    {ScriptEventType::Move, "move"},
    {ScriptEventType::Up, "up"},
    {ScriptEventType::Cancel, "cancel"},
    {ScriptEventType::Key, "key"},
    {ScriptEventType::App, "app"},
}};

[[noreturn]] void FileError(const std::string& file, const std::string& message) {
  throw std::runtime_error(fmt::format("input script '{}': {}", file, message));
}

[[noreturn]] void EventError(const std::string& file, std::size_t index, const char* field,
                             const std::string& message) {
  FileError(file, fmt::format("event {}: field '{}': {}", index, field, message));
}

// Reads the fields of one event and turns a missing or bad one into an error with the event's
// index and the field. It keeps references to the file name and the JSON object, so both must
// outlive it.
class EventReader {
 public:
  EventReader(const std::string& file, std::size_t index, const nlohmann::json& event)
      : file_(file), index_(index), event_(event) {}

  std::uint64_t Frame() const {
    const nlohmann::json& v = Require("frame");
    // The signed test comes before the unsigned read because -1 read as unsigned would wrap to a
    // huge frame number. Zero fails the range, and 2.0 is stored as a floating-point number, so it
    // is refused as well.
    const bool valid = v.is_number_unsigned() ? v.get<std::uint64_t>() >= 1
                                              : v.is_number_integer() && v.get<std::int64_t>() >= 1;
    if (!valid) Fail("frame", fmt::format("must be a whole number from 1, not {}", JsonExcerpt(v)));
    return v.get<std::uint64_t>();
  }

  ScriptEventType Type() const {
    const nlohmann::json& v = Require("type");
    if (v.is_string())
      for (const auto& [type, name] : kTypeNames)
        if (v.get_ref<const std::string&>() == name) return type;
    Fail("type",
         fmt::format("must be one of down, move, up, cancel, key, app, not {}", JsonExcerpt(v)));
  }

  float Coordinate(const char* field) const {
    const nlohmann::json& v = Require(field);
    // The limit keeps the narrowing to float in range: 1e39 is a valid double but above the
    // largest float, about 3.4e38. Written as a negated <=, the test also refuses NaN.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
      Fail(field, fmt::format("must be a number of screen pixels, not {}", JsonExcerpt(v)));
    return v.get<float>();
  }

  Key KeyName() const {
    const nlohmann::json& v = Require("key");
    if (!v.is_string() || v.get_ref<const std::string&>() != "back")
      Fail("key", fmt::format("must be \"back\", not {}", JsonExcerpt(v)));
    return Key::Back;
  }

  bool AppState() const {
    const nlohmann::json& v = Require("state");
    if (v.is_string()) {
      if (v.get_ref<const std::string&>() == "background") return true;
      if (v.get_ref<const std::string&>() == "foreground") return false;
    }
    Fail("state", fmt::format("must be \"background\" or \"foreground\", not {}", JsonExcerpt(v)));
  }

  [[noreturn]] void Fail(const char* field, const std::string& message) const {
    EventError(file_, index_, field, message);
  }

 private:
  // Looks the field up with find, since operator[] on a const object must not be used with a
  // missing key.
  const nlohmann::json& Require(const char* field) const {
    auto it = event_.find(field);
    if (it == event_.end()) Fail(field, "missing");
    return *it;
  }

  const std::string& file_;
  std::size_t index_;
  const nlohmann::json& event_;
};

std::vector<ScriptEvent> ParseEvents(nlohmann::json& root, const std::string& fileName);

}  // namespace

const char* ScriptEventTypeName(ScriptEventType type) {
  for (const auto& [t, name] : kTypeNames)
    if (t == type) return name;
  return "unknown";
}

std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& fileName) {
  nlohmann::json root;
  try {
    root = ParseJsonText(text);
  } catch (const JsonTextError& e) {
    FileError(fileName, fmt::format("not valid JSON: {}", e.what()));
  }
  // The std::runtime_error thrown by the checks is not a JSON library exception, so it passes this
  // catch with its own message intact.
  try {
    return ParseEvents(root, fileName);
  } catch (const nlohmann::json::exception& e) {
    // A value of a shape no check foresaw: still this reader's error.
    FileError(fileName, fmt::format("unexpected value: {}", e.what()));
  }
}

namespace {

std::vector<ScriptEvent> ParseEvents(nlohmann::json& root, const std::string& fileName) {
  // The order of the tests matters: operator[] on a non-const object inserts a missing key, and
  // throws on a value such as a number or a string.
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
    FileError(fileName, "expected an object with an \"events\" array");

  std::vector<ScriptEvent> events;
  events.reserve(root["events"].size());
  bool pointerDown = false;
  for (std::size_t i = 0; i < root["events"].size(); ++i) {
    const nlohmann::json& item = root["events"][i];
    if (!item.is_object())
      FileError(fileName, fmt::format("event {}: must be an object, not {}", i, JsonExcerpt(item)));
    const EventReader reader(fileName, i, item);
    ScriptEvent event;
    event.frame = reader.Frame();
    // Equal frames are allowed: 3, 3, 7 passes, while 3, 2 fails at event 1.
    if (!events.empty() && event.frame < events.back().frame)
      reader.Fail("frame", fmt::format("{} comes after frame {} of the event before", event.frame,
                                       events.back().frame));
    event.type = reader.Type();
    if (event.type == ScriptEventType::Key) {
      event.key = reader.KeyName();
    } else if (event.type == ScriptEventType::App) {
      event.background = reader.AppState();
    } else {
      event.position = {reader.Coordinate("x"), reader.Coordinate("y")};
    }
    // The pointer must go down before it goes up, and up before it goes down again.
    if (event.type == ScriptEventType::Down) {
      if (pointerDown) reader.Fail("type", "\"down\" while the pointer is already down");
      pointerDown = true;
    } else if (event.type == ScriptEventType::Up || event.type == ScriptEventType::Cancel) {
      if (!pointerDown)
        reader.Fail("type", fmt::format("\"{}\" while the pointer is not down",
                                        ScriptEventTypeName(event.type)));
      pointerDown = false;
    }
    events.push_back(event);
  }
  return events;
}

}  // namespace

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
  const auto text = ContentFiles::ReadFile(path);
  if (!text) FileError(path, "cannot be read");
  return ParseInputScript(*text, path);
}

// The ordered JSON type keeps members in the order they are inserted here. A down in frame 3 at
// (10, 20) gives {"frame":3,"type":"down","x":10.0,"y":20.0} when dumped.
nlohmann::ordered_json ScriptEventToJson(const ScriptEvent& event) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["frame"] = event.frame;
  j["type"] = ScriptEventTypeName(event.type);
  if (event.type == ScriptEventType::Key) {
    j["key"] = "back";
  } else if (event.type == ScriptEventType::App) {
    j["state"] = event.background ? "background" : "foreground";
  } else {
    j["x"] = event.position.x;
    j["y"] = event.position.y;
  }
  return j;
}

}  // namespace ts
