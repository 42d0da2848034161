/*
 * Builds staged object trees from parsed JSON and then hands them on, commits them or discards
 * them. Scenes, template instances and preloading all go through BuildObjects, which drives one
 * Builder. Its Build recurses through objects while the field readers queue object references in
 * ctx.pending, and ResolveRefs connects these once the tree stands, since a reference may name an
 * object built later. An exception on the way discards what was built before it reaches the
 * caller.
 */
#include "engine/assets/SceneFiles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/detail/EngineInternals.h"

namespace ts {
namespace {

using json = nlohmann::json;

// Build refuses a key that is not listed here, so a misspelt key is an error. A new key needs an
// entry here as well as code that reads it.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "active",     "position",
                                           "rotation", "scale", "components", "children",
                                           "template", "set"};

// {"$id": [index, generation]} exactly, both 32-bit unsigned; anything else is no id.
std::optional<ItemId> CopiedObjectId(const json& value) {
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  const auto it = value.find("$id");
  if (it == value.end() || !it->is_array() || it->size() != 2) return std::nullopt;
  // Only numbers stored as unsigned pass: nlohmann keeps a signed int as another type even when it
  // is positive, so the writer of ids must store unsigned values. [7, 2] gives ItemId{7, 2}; [7,
  // -2] or a part of 4294967296 gives none.
  for (const json& part : *it)
    if (!part.is_number_unsigned() || part.get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
  return ItemId{(*it)[0].get<std::uint32_t>(), (*it)[1].get<std::uint32_t>()};
}

// The state of one BuildObjects call. Field readers report errors at the place held in ctx, so
// file, objectPath and field have to be set before each read.
struct Builder {
  Engine& engine;
  AssetStore& assets;
  LoadContext ctx;
  std::vector<GameObject*> built;  // every object built, for lookups by path
  // Counts the Build calls now open, for children as well as templates; the 65th nested one fails.
  // A template instance takes two levels, its own and that of the template's root.
  int depth = 0;

  [[noreturn]] void Fail(const std::string& path, const std::string& field,
                         const std::string& msg) {
    throw ContentError(ctx.file, path, field, msg);
  }

  // Applies only the keys that are present. For a template instance this runs a second time on the
  // same object, after the template's own values, so a key the instance leaves out keeps what the
  // template gave.
  void ReadPlacement(GameObject& o, const json& j, const std::string& path) {
    ctx.objectPath = path;
    if (j.contains("position")) {
      ctx.field = "position";
      Vec3 p;
      FieldCodec<Vec3>::Read(j["position"], p, ctx);
      o.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      ctx.field = "rotation";
      float r = 0;
      FieldCodec<float>::Read(j["rotation"], r, ctx);
      o.SetLocalRotation(r);
    }
    if (j.contains("scale")) {
      ctx.field = "scale";
      Vec3 s{1, 1, 1};
      FieldCodec<Vec3>::Read(j["scale"], s, ctx);
      // Unless three numbers are given, z is put back to 1 whatever the codec left there: [2, 3]
      // scales by (2, 3, 1).
      if (!j["scale"].is_array() || j["scale"].size() < 3) s.z = 1;
      o.SetLocalScale(s);
    }
    if (j.contains("name")) {
      ctx.field = "name";
      std::string n;
      FieldCodec<std::string>::Read(j["name"], n, ctx);
      o.SetName(n);
    }
    if (j.contains("tag")) {
      ctx.field = "tag";
      std::string t;
      FieldCodec<std::string>::Read(j["tag"], t, ctx);
      o.SetTag(t);
    }
    if (j.contains("active")) {
      ctx.field = "active";
      bool a = true;
      FieldCodec<bool>::Read(j["active"], a, ctx);
      o.SetActive(a);
    }
  }

  // Builds one object and its subtree under parent. A plain description creates the object here; a
  // template instance gets it from a nested Build of the template's root and then adds its
  // settings. Placement and extra children are handled alike for both.
  GameObject& Build(const json& j, GameObject* parent, const std::string& parentPath) {
    if (!j.is_object()) Fail(parentPath, "", "expected an object description");
    if (++depth > 64)
      Fail(parentPath, "template", "templates nest too deeply (a template that contains itself?)");
    // Checked before value() below, which throws a json exception for a name of another type; this
    // way the error names the field and shows the value.
    if (j.contains("name") && !j["name"].is_string())
      Fail(parentPath, "name", "expected a string, got " + JsonExcerpt(j["name"]));
    const std::string name = j.value("name", std::string("GameObject"));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto& [key, value] : j.items())
      if (!kObjectKeys.count(key)) Fail(path, key, "unknown key");

    GameObject* o = nullptr;
    if (j.contains("template")) {
      ctx.objectPath = path;
      ctx.field = "template";
      if (!j["template"].is_string()) ctx.Fail("expected a template path");
      const std::string tpath = j["template"].get<std::string>();
      if (ContentFiles::LeavesRoot(tpath))
        ctx.Fail("the template path " + tpath + " leaves the content folder");
      auto tmpl = assets.Load<ObjectTemplate>(tpath);
      if (!tmpl) ctx.Fail("no template at " + tpath);
      if (j.contains("components"))
        Fail(path, "components", "a template instance cannot list components");
      // The template's own objects are built with its file named in errors.
      const std::string outerFile = ctx.file;
      ctx.file = tmpl->file;
      // Marks where the template's references will start. With 3 already pending and 2 added by
      // the template, ResolveRefs takes entries 3 and 4 and leaves the outer 3 for later.
      const std::size_t mark = ctx.pending.size();
      o = &Build(tmpl->root, parent, "");
      // References inside a template lead to objects of that template.
      ResolveRefs({o}, mark);
      // Restored before the settings are read, because "set" stands in the outer file. References
      // in it are queued after the template's were resolved, so they lead to objects of the outer
      // file. If the template fails, this line is not reached and the error keeps the template's
      // file name.
      ctx.file = outerFile;
      if (j.contains("set")) ApplySettings(*o, j["set"], path);
    } else {
      if (j.contains("set")) Fail(path, "set", "only a template instance can set fields");
      o = &EngineInternals::CreateStaged(engine, name, parent);
      // Recorded before its components are read, so that BuildObjects can discard the object if
      // one of them fails.
      built.push_back(o);
      if (j.contains("components")) {
        const json& comps = j["components"];
        if (!comps.is_array()) Fail(path, "components", "expected an array");
        for (const json& cj : comps) BuildComponent(*o, cj, path);
      }
    }
    // Must come after the template's references are resolved: their paths begin with the root's
    // name in the template. If an instance renamed "Window" to "Shop" first, "Window/Close" would
    // no longer be found.
    ReadPlacement(*o, j, path);
    // An instance without a name of its own keeps the template's, which path does not know. For a
    // template root "Window" placed under "UI", path is "UI/GameObject" and realPath is
    // "UI/Window".
    const std::string realPath = parentPath.empty() ? o->Name() : parentPath + "/" + o->Name();
    if (j.contains("children")) {
      const json& kids = j["children"];
      if (!kids.is_array()) Fail(path, "children", "expected an array");
      for (const json& k : kids) Build(k, o, realPath);
    }
    --depth;
    return *o;
  }

  // "set": {"Type": {FIELD: VALUE}, "Child/Path:Type": {...}} sets fields of the instance's
  // components (the first component of that type on the root or on the child at that path).
  void ApplySettings(GameObject& root, const json& set, const std::string& path) {
    if (!set.is_object()) Fail(path, "set", "expected an object of component types");
    for (auto& [key, fields] : set.items()) {
      // The last colon splits the key: "Frame/Title:Text" means the component Text on the child
      // Frame/Title, and "Text" alone means the root. An object name may therefore contain a
      // colon, a type name may not.
      const auto colon = key.rfind(':');
      const std::string childPath =
          colon == std::string::npos ? std::string() : key.substr(0, colon);
      const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
      GameObject* target = childPath.empty() ? &root : root.FindChild(childPath);
      if (!target) Fail(path, "set." + key, "the template has no object " + childPath);
      Component* comp = nullptr;
      for (auto& c : target->Components())
        if (c->TypeName() == typeName) {
          comp = c.get();
          break;
        }
      if (!comp) Fail(path, "set." + key, "the template's object has no " + typeName);
      if (!fields.is_object()) Fail(path, "set." + key, "expected an object of fields");
      // Errors name the instance in the outer file, while self is the object inside the template
      // that owns the component.
      ctx.objectPath = path;
      ctx.self = target;
      for (auto& [fieldName, value] : fields.items()) {
        ctx.field = "set." + key + "." + fieldName;
        const FieldInfo* f = comp->Type()->FindField(fieldName);
        // Inspectable state has no read function, since TypeBuilder sets one only for authored
        // fields, so it has to be refused before the call below.
        if (!f || !f->authored) ctx.Fail("unknown field of " + typeName);
        f->read(*comp, value, ctx);
      }
    }
  }

  void BuildComponent(GameObject& o, const json& cj, const std::string& path) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      Fail(path, "components", "a component needs a \"type\"");
    const std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = engine.Registry().Find(std::string_view(typeName));
    if (!type) Fail(path, "type", "unknown component " + typeName);
    auto comp = type->create();
    // Attached before its fields are read, so the staged object already owns the component if a
    // field fails, and both are discarded together.
    Component& c = o.Attach(std::move(comp));
    ctx.self = &o;
    ctx.objectPath = path;
    // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order and not in
    // the order of the file. A check added with FieldCheckedWithOthers sees the fields whose names
    // sort before its own; later ones still hold their defaults.
    for (auto& [key, value] : cj.items()) {
      if (key == "type") continue;
      ctx.field = typeName + "." + key;
      const FieldInfo* f = type->FindField(key);
      if (!f || !f->authored) ctx.Fail("unknown field of " + typeName);
      f->read(c, value, ctx);
    }
  }

  // The first name is matched against the roots and the rest is left to FindChild:
  // "UI/Window/Button" looks for "Window/Button" below a root "UI". When several roots share the
  // name, the search goes on to the next if the rest is not found under one.
  GameObject* FindByPath(const std::vector<GameObject*>& roots, const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->Name() != first) continue;
      if (slash == std::string::npos) return r;
      if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  // Takes the references from index from onwards out of ctx.pending and connects them to objects
  // under roots. The list shrinks back to what was there before, so an outer pass does not meet
  // them again.
  void ResolveRefs(const std::vector<GameObject*>& roots, std::size_t from = 0) {
    std::vector<LoadContext::PendingRef> mine(
        ctx.pending.begin() + static_cast<std::ptrdiff_t>(from), ctx.pending.end());
    ctx.pending.resize(from);
    for (auto& p : mine) {
      GameObject* target = nullptr;
      if (p.value.is_string()) {
        target = FindByPath(roots, p.value.get<std::string>());
      } else if (const auto iid = CopiedObjectId(p.value)) {
        // A copy's reference to an object outside the copied tree: only copies hold these (the
        // reader of fields takes objects from nothing else), and the copy wrote an object's id.
        Tracked* t = EngineInternals::Items(engine).Find(*iid);
        target = t && !t->IsDestroyed() ? static_cast<GameObject*>(t) : nullptr;
        if (!target) {
          p.set = nullptr;  // the original pointed at an object that is gone: stays none
          continue;
        }
      }
      // The place comes from the reference itself, because ctx has moved on to whatever was read
      // last.
      if (!target)
        throw ContentError(p.file, p.objectPath, p.field, "no object at " + JsonExcerpt(p.value));
      p.set(target);
    }
  }
};

std::string JsonExcerptOfError(const json::exception& e) {
  std::string what = e.what();
  if (what.size() > 200) what = what.substr(0, 200) + "...";
  return "unexpected value: " + what;
}

}  // namespace

json ParseContentJson(const std::string& text, const std::string& file) {
  try {
    return ParseJsonText(text);
  } catch (const JsonTextError& e) {
    throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
}

std::vector<GameObject*> BuildObjects(Engine& engine, AssetStore& assets, const json& objects,
                                      const std::string& file, ObjectSource source) {
  Builder b{engine, assets, {}, {}, 0};
  b.ctx.file = file;
  b.ctx.assets = &assets;
  b.ctx.fromCopy = source == ObjectSource::Copy;
  std::vector<GameObject*> roots;
  // The inner try turns a json exception into a ContentError; the outer one sees that error too,
  // discards the staged objects and passes it on.
  try {
    try {
      if (!objects.is_array())
        throw ContentError(file, "", "objects", "expected an array of objects");
      // A root enters roots only when its whole subtree is built.
      for (const json& oj : objects) roots.push_back(&b.Build(oj, nullptr, ""));
      b.ResolveRefs(roots);
    } catch (const json::exception& e) {
      // A value of a shape no check foresaw: still a content error, where it was met.
      throw ContentError(b.ctx.file, b.ctx.objectPath, b.ctx.field, JsonExcerptOfError(e));
    }
  } catch (...) {
    // With no finished root, every object built is passed, children included. If the third of
    // three roots fails, the first two go here and the third's objects are found through built
    // below. That loop still asks discarded objects IsDestroyed, so DiscardStaged must leave them
    // readable.
    EngineInternals::DiscardStaged(engine, roots.empty() ? b.built : roots);
    if (!roots.empty()) {
      // Objects built for a root that failed half-way are not in roots yet.
      std::vector<GameObject*> orphans;
      for (GameObject* o : b.built)
        if (!o->IsDestroyed() && !o->Parent()) orphans.push_back(o);
      EngineInternals::DiscardStaged(engine, orphans);
    }
    throw;
  }
  return roots;
}

SceneFiles::SceneFiles(Engine& engine, AssetStore& assets) : engine_(engine), assets_(assets) {}

bool SceneFiles::HasScene(const std::string& name) const {
  return assets_.Files().Exists(SceneFileOf(name));
}

// Checks the top level of the file and leaves the objects to BuildObjects. The roots come back
// staged: the caller has to commit or discard them.
std::vector<GameObject*> SceneFiles::BuildScene(const std::string& name) {
  const std::string file = SceneFileOf(name);
  auto text = assets_.Files().ReadText(file);
  if (!text) throw ContentError(file, "", "", "no such scene file");
  json j = ParseContentJson(*text, file);
  if (!j.is_object() || !j.contains("objects"))
    throw ContentError(file, "", "objects", "a scene needs \"objects\"");
  for (auto& [key, value] : j.items())
    if (key != "objects") throw ContentError(file, "", key, "unknown key");
  return BuildObjects(engine_, assets_, j["objects"], file);
}

void RegisterTemplateLoader(AssetStore& assets) {
  assets.RegisterLoader<ObjectTemplate>(
      [](AssetStore& s, const std::string& path) -> std::shared_ptr<const ObjectTemplate> {
        const std::string file = path + ".json";
        auto text = s.Files().ReadText(file);
        // A missing file is null here and no error, so that Build can name the object that asked
        // for the template. Broken JSON throws at once.
        if (!text) return nullptr;
        auto t = std::make_shared<ObjectTemplate>();
        t->path = path;
        t->file = file;
        t->root = ParseContentJson(*text, file);
        return t;
      });
}

AssetStore::Held PreloadTemplate(Engine& engine, const ObjectTemplate& tmpl) {
  AssetStore* assets = engine.Module<AssetStore>();
  if (!assets) throw std::logic_error("no asset store");
  // The objects are built only for the loads this causes.
  return assets->Capture([&] {
    EngineInternals::DiscardStaged(
        engine, BuildObjects(engine, *assets, json::array({tmpl.root}), tmpl.file));
  });
}

AssetStore::Held PreloadScene(Engine& engine, const std::string& name) {
  AssetStore* assets = engine.Module<AssetStore>();
  SceneSource* source = engine.GetSceneSource();
  // A missing store or source gives an empty result here, whereas PreloadTemplate and Instantiate
  // throw without a store.
  if (!assets || !source || !source->HasScene(name)) return {};
  for (int i = 0; i < engine.SceneCount(); ++i)
    if (engine.SceneAt(i)->name == name) return {};
  return assets->Capture([&] { EngineInternals::DiscardStaged(engine, source->BuildScene(name)); });
}

GameObject& Instantiate(Engine& engine, const ObjectTemplate& tmpl, GameObject* parent,
                        bool worldPositionStays) {
  AssetStore* assets = engine.Module<AssetStore>();
  if (!assets) throw std::logic_error("no asset store");
  // One description in the array gives exactly one root, so front() below exists. If the build
  // throws, nothing has been committed.
  auto roots = BuildObjects(engine, *assets, json::array({tmpl.root}), tmpl.file);
  EngineInternals::CommitStaged(engine, roots, nullptr, parent, worldPositionStays);
  return *roots.front();
}

}  // namespace ts
