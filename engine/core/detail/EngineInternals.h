#pragma once
// The engine's calls for its own pieces, which a game never makes: loaders build objects staged
// and commit or throw them away, components report changes of their activity, dumps read the
// scenes and where the drawing layer puts an object on screen, and reference loading looks ids
// up. They forward to Engine's private members.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace ts {

class EngineInternals {
 public:
  // A staged object: in no scene, no hooks until CommitStaged.
  static GameObject& CreateStaged(Engine& engine, std::string name, GameObject* parent) {
    return engine.CreateStaged(std::move(name), parent);
  }
  // Takes staged objects built by a loader into a scene (or under a parent) and runs their hooks.
  static void CommitStaged(Engine& engine, const std::vector<GameObject*>& roots, Scene* scene,
                           GameObject* parent, bool worldPositionStays) {
    engine.CommitStaged(roots, scene, parent, worldPositionStays);
  }
  // Throws away staged objects after a failed load; no hooks run.
  static void DiscardStaged(Engine& engine, const std::vector<GameObject*>& roots) {
    engine.DiscardStaged(roots);
  }
  static void NotifyActivation(Engine& engine, Component& c, bool active) {
    engine.NotifyActivation(c, active);
  }
  static ItemTable& Items(Engine& engine) { return engine.items_; }
  static std::vector<const Scene*> ScenesForDump(const Engine& engine) {
    return engine.ScenesForDump();
  }
  static void SetScreenLocator(Engine& engine, Engine::ScreenLocator locator) {
    engine.screenLocator_ = std::move(locator);
  }
  static const Engine::ScreenLocator& GetScreenLocator(const Engine& engine) {
    return engine.screenLocator_;
  }
};

}  // namespace ts
