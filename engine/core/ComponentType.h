#pragma once
// What the engine knows of a component class: its name, how to make one, its authored fields,
// its inspectable state and its bindable operations. Filled in by the registry (engine/assets).
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ts {

class Component;
class LoadContext;
class WriteContext;

struct FieldInfo {
  std::string name;
  bool authored = true;  // false: inspectable state only (dumped, never read from files)
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&, WriteContext&)> write;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&)> call;
};

// The per-frame hooks a class overrides; the frame visits a component only in the loops of the
// hooks its class has (a class outside the registry is visited in all of them).
enum FrameHook : unsigned {
  kHookStart = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookFrame = 1u << 2,
  kAllFrameHooks = kHookStart | kHookPhysicsStep | kHookFrame,
};

struct ComponentType {
  std::string name;
  unsigned frameHooks = kAllFrameHooks;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* FindOperation(std::string_view n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

}  // namespace ts
