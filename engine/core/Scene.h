#pragma once
#include <string>
#include <vector>

namespace ts {

class GameObject;

enum class LoadMode { Single, Additive };

// A loaded scene: its name and root objects. The objects marked to survive loads live in a
// scene of their own that is never counted among the loaded scenes.
struct Scene {
  std::string name;
  int handle = 0;
  bool persistent = false;
  std::vector<GameObject*> roots;
};

// Where scenes come from: the engine asks it to build a scene's objects by name.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Builds the objects of scene `name` as staged roots (no hooks run); throws ContentError.
  virtual std::vector<GameObject*> BuildScene(const std::string& name) = 0;
  virtual bool HasScene(const std::string& name) const = 0;
};

}  // namespace ts
