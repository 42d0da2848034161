#pragma once
// What a field reader and writer see: where they are (for errors) and how to reach objects and
// assets.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace ts {

class AssetStore;
class GameObject;

class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  AssetStore* assets = nullptr;
  GameObject* self = nullptr;
  // Objects copied from live ones (never a file): only their references may name an object
  // outside the copied tree, by its id ({"$id": [index, generation]}).
  bool fromCopy = false;

  [[noreturn]] void Fail(const std::string& message) const {
    throw ContentError(file, objectPath, field, message);
  }

  // Object references resolve after the whole file is built; `set` receives the object.
  struct PendingRef {
    nlohmann::json value;
    std::string file, objectPath, field;
    std::function<void(GameObject*)> set;
  };
  void DeferObject(const nlohmann::json& value, std::function<void(GameObject*)> set) {
    pending.push_back({value, file, objectPath, field, std::move(set)});
  }
  std::vector<PendingRef> pending;
};

class WriteContext {
 public:
  // When copying a tree, references into it are written relative to its root; otherwise refs
  // are written as object paths.
  const GameObject* copyRoot = nullptr;
  bool forCopy = false;
};

}  // namespace ts
