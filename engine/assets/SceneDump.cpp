/*
 * Walks the live object tree and copies it into JSON without changing it. DumpWorld goes through
 * the roots of each scene and DumpObject recurses into children, so the output nests as the tree
 * does. Destroyed objects and components that still hang in the lists are left out.
 */
#include "engine/assets/SceneDump.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/detail/EngineInternals.h"

namespace ts {

using json = nlohmann::json;

json DumpObject(const Engine& engine, const GameObject& o) {
  json j = json::object();
  j["name"] = o.Name();
  j["tag"] = o.Tag();
  j["active"] = o.ActiveSelf();
  j["activeInHierarchy"] = o.ActiveInHierarchy();
  const Vec3 p = o.Position();
  const Vec3 lp = o.LocalPosition();
  j["position"] = json::array({p.x, p.y, p.z});
  j["localPosition"] = json::array({lp.x, lp.y, lp.z});
  // Needs both a locator and an answer from it; otherwise the "screen" key is absent, so a reader
  // must not count on it.
  if (auto& locate = EngineInternals::GetScreenLocator(engine)) {
    if (auto s = locate(o)) j["screen"] = json::array({s->x, s->y});
  }
  WriteContext w;
  json comps = json::array();
  for (auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    json cj = json::object();
    cj["type"] = c->Type() ? c->Type()->name : std::string("?");
    cj["enabled"] = c->Enabled();
    // Authored fields and inspectable state both appear, since TypeBuilder gives each of them a
    // write function.
    if (c->Type())
      for (auto& f : c->Type()->fields) cj[f.name] = f.write(*c, w);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json kids = json::array();
  for (GameObject* k : o.Children())
    if (!k->IsDestroyed()) kids.push_back(DumpObject(engine, *k));
  j["children"] = std::move(kids);
  return j;
}

json DumpWorld(const Engine& engine) {
  json scenes = json::array();
  for (const Scene* s : EngineInternals::ScenesForDump(engine)) {
    json objs = json::array();
    for (GameObject* r : s->roots)
      if (!r->IsDestroyed()) objs.push_back(DumpObject(engine, *r));
    scenes.push_back({{"name", s->name}, {"objects", std::move(objs)}});
  }
  return {{"frame", engine.FrameCount()}, {"scenes", std::move(scenes)}};
}

}  // namespace ts
