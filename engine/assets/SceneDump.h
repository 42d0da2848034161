#pragma once
// The live object tree as JSON, for --dump and tests.
#include <nlohmann/json_fwd.hpp>

namespace ts {

class Engine;
class GameObject;

nlohmann::json DumpObject(const Engine& engine, const GameObject& object);
nlohmann::json DumpWorld(const Engine& engine);

}  // namespace ts
