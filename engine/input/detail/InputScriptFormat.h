#pragma once
// The input script file: {"events": [{"frame": N, "type": "down", "x": px, "y": px}, ...]}.
// Frames count from 1 as Engine::FrameCount() does and never go backwards; types are down, move,
// up, cancel (the pointer, in screen pixels from the top-left) and key (with "key": "back",
// released in that frame) and app (with "state": "background" or "foreground", the app leaving
// and regaining the screen). A down needs the pointer up, an up or cancel needs it down.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace ts {

enum class ScriptEventType { Down, Move, Up, Cancel, Key, App };

struct ScriptEvent {
  std::uint64_t frame = 1;
  ScriptEventType type = ScriptEventType::Move;
  Vec2 position;  // pointer events only
  Key key = Key::Back;
  bool background = false;  // app events: true for "background", false for "foreground"
  bool operator==(const ScriptEvent&) const = default;
};

const char* ScriptEventTypeName(ScriptEventType type);

// Parses and checks a script's text; throws std::runtime_error naming fileName and, for a bad
// event, its index (from 0) and field.
std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& fileName);
// Reads a script file through SDL's file API (packaged files on Android too) and parses it.
std::vector<ScriptEvent> LoadInputScript(const std::string& path);

// One event as its JSON object in the file (members in the order frame, type, x, y / key / state).
nlohmann::ordered_json ScriptEventToJson(const ScriptEvent& event);

}  // namespace ts
