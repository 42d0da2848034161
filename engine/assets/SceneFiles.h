#pragma once
// Scene and template files: JSON under the content folder. A file is checked completely before
// anything of it enters the world: an unknown component or field, a wrongly typed value or a
// dangling reference throws one ContentError and nothing is half-loaded.
//
//   scene file   content/scenes/<Name>.json   {"objects": [OBJECT, ...]}
//   template     content/<path>.json          OBJECT
//   OBJECT       {"name", "tag", "active", "position": [x, y(, z)], "rotation": deg,
//                 "scale": [x, y], "components": [{"type": T, FIELD: VALUE, ...}],
//                 "children": [OBJECT, ...]}
//                or {"template": PATH, and any of name, tag, active, position, rotation, scale,
//                    children to add, and "set": {"Type" or "Child/Path:Type": {FIELD: VALUE}}
//                    to set fields of the template's components}
//   object references are paths of names from the file's top level ("UI/Window/Button").
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"

namespace ts {

class Engine;
class GameObject;

// An object template: the parsed file, instantiated on demand.
struct ObjectTemplate {
  std::string path;  // asset path, e.g. "templates/ResultWindow"
  std::string file;  // file name for errors
  nlohmann::json root;
};

class SceneFiles : public SceneSource {
 public:
  SceneFiles(Engine& engine, AssetStore& assets);
  std::vector<GameObject*> BuildScene(const std::string& name) override;
  bool HasScene(const std::string& name) const override;
  static std::string SceneFileOf(const std::string& name) { return "scenes/" + name + ".json"; }

 private:
  Engine& engine_;
  AssetStore& assets_;
};

// Where objects to build come from: a file (or text a caller read), or a copy of live objects,
// whose references may also name objects outside the copied tree by id.
enum class ObjectSource { File, Copy };

// Builds staged objects (no hooks run) from parsed JSON; throws ContentError.
std::vector<GameObject*> BuildObjects(Engine& engine, AssetStore& assets,
                                      const nlohmann::json& objects, const std::string& file,
                                      ObjectSource source = ObjectSource::File);

// A copy of a template under parent (null: at the root of the active scene), keeping the
// template's placement relative to its parent (worldPositionStays false) or as a world placement.
GameObject& Instantiate(Engine& engine, const ObjectTemplate& tmpl, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

// Loads every asset the template's objects name (pictures, sounds, inner templates), building the
// objects staged and discarding them: nothing enters the world and no hook runs. While the caller
// keeps what this returns, an Instantiate of the template reads nothing from files.
AssetStore::Held PreloadTemplate(Engine& engine, const ObjectTemplate& tmpl);

// The same for a scene of the engine's scene source: loads every asset its objects name (nothing
// for a scene the source does not have); throws ContentError as its load would. Nothing either for
// a scene loaded now: it holds its assets itself, and a load of it builds the new copy before the
// old one goes, so they are found loaded.
AssetStore::Held PreloadScene(Engine& engine, const std::string& name);

// Registers the template loader with the store.
void RegisterTemplateLoader(AssetStore& assets);

// Parses JSON text, turning syntax errors into a ContentError naming the file.
nlohmann::json ParseContentJson(const std::string& text, const std::string& file);

}  // namespace ts
