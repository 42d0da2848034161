#pragma once
// Walks the object trees of a `--dump` file.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace ts::testing {

// `path` names the scene and the objects down to this one: "Scene/Parent/Child".
using DumpVisit = std::function<void(const nlohmann::json& object, const std::string& path)>;

// `object` and everything below it, depth first; `path` is the object's own.
inline void ForEachObjectBelow(const nlohmann::json& object, const std::string& path,
                               const DumpVisit& visit) {
  visit(object, path);
  for (auto& child : object["children"])
    ForEachObjectBelow(child, path + "/" + child["name"].get<std::string>(), visit);
}

// Every object of a dump, depth first over every scene.
inline void ForEachObject(const nlohmann::json& dump, const DumpVisit& visit) {
  for (auto& s : dump["scenes"])
    for (auto& o : s["objects"])
      ForEachObjectBelow(o, s["name"].get<std::string>() + "/" + o["name"].get<std::string>(),
                         visit);
}

// The first object named `name` in a dump, depth first over every scene.
inline const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* found = nullptr;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (!found && o["name"] == name) found = &o;
  });
  return found;
}

// The first component of `type` in a dump, depth first over every scene.
inline const nlohmann::json* FindComponent(const nlohmann::json& dump, const std::string& type) {
  const nlohmann::json* found = nullptr;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    for (auto& c : o["components"])
      if (!found && c["type"] == type) found = &c;
  });
  return found;
}

}  // namespace ts::testing
