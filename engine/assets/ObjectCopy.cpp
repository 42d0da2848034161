// Copies of live objects: the tree is written out with its authored fields and built again,
// so a copy gets exactly what a template instance of the same tree would get.
#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

json WriteObjectForCopy(const GameObject& o, WriteContext& w, bool isRoot, Vec3 pos, float rot,
                        Vec3 scale) {
  json j = json::object();
  j["name"] = o.Name();
  j["tag"] = o.Tag();
  j["active"] = o.ActiveSelf();
  j["position"] = json::array({pos.x, pos.y, pos.z});
  j["rotation"] = rot;
  j["scale"] = json::array({scale.x, scale.y, scale.z});
  (void)isRoot;
  json comps = json::array();
  for (auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->Type()) continue;
    json cj = json::object();
    cj["type"] = c->Type()->name;
    for (auto& f : c->Type()->fields)
      if (f.authored) cj[f.name] = f.write(*c, w);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json kids = json::array();
  for (GameObject* k : o.Children())
    if (!k->IsDestroyed())
      kids.push_back(WriteObjectForCopy(*k, w, false, k->LocalPosition(), k->LocalRotation(),
                                        k->LocalScale()));
  j["children"] = std::move(kids);
  return j;
}

}  // namespace

json WriteObjectRef(const GameObject* target, WriteContext& w) {
  if (!target) return nullptr;
  if (w.forCopy) {
    if (w.copyRoot && target->IsDescendantOf(*w.copyRoot)) {
      std::string path = target->Name();
      for (const GameObject* o = target; o != w.copyRoot; o = o->Parent())
        path = o->Parent()->Name() + "/" + path;
      if (target == w.copyRoot) path = target->Name();
      return path;
    }
    return json{{"$id", json::array({target->Id().index, target->Id().generation})}};
  }
  return target->Path();
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent,
                                bool worldPositionStays) {
  AssetStore* assets = Module<AssetStore>();
  if (!assets) throw std::logic_error("no asset store");
  WriteContext w;
  w.forCopy = true;
  w.copyRoot = &original;
  // Position and rotation are kept in the world (or taken as local ones); the scale is always the
  // original's own local scale, so a copy taken out of a scaled parent keeps its authored size.
  json root = worldPositionStays
                  ? WriteObjectForCopy(original, w, true, original.Position(), original.Rotation(),
                                       original.LocalScale())
                  : WriteObjectForCopy(original, w, true, original.LocalPosition(),
                                       original.LocalRotation(), original.LocalScale());
  auto roots = BuildObjects(*this, *assets, json::array({root}), "copy of " + original.Path(),
                            ObjectSource::Copy);
  CommitStaged(roots, nullptr, parent, worldPositionStays);
  return *roots.front();
}

}  // namespace ts
