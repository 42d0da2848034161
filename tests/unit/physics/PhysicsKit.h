#pragma once
// Helpers for physics tests: a test world with the physics module and components, an event log
// component, and short ways to make bodies and colliders in code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BoxCollider.h"
#include "engine/physics/detail/CircleCollider.h"
#include "engine/physics/detail/EdgeCollider.h"
#include "engine/physics/detail/PolygonCollider.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

// Writes down every contact and trigger event its object hears of.
class EventLog : public Component {
 public:
  struct Entry {
    std::string kind;              // "begin", "end", "enter", "leave"
    Collider* collider = nullptr;  // this side's collider (contacts only)
    Collider* other = nullptr;
    GameObject* otherObject = nullptr;
    Vec2 relativeVelocity;
    std::uint64_t frame = 0;
  };
  std::vector<Entry> entries;
  std::function<void(const Collision&)> onBegin;  // a test's reaction to a contact

  static void Describe(TypeBuilder<EventLog>&) {}
  void OnContactBegin(const Collision& c) override {
    Add("begin", c.collider, c.otherCollider, c.otherObject, c.relativeVelocity);
    if (onBegin) onBegin(c);
  }
  void OnContactEnd(const Collision& c) override {
    Add("end", c.collider, c.otherCollider, c.otherObject, c.relativeVelocity);
  }
  void OnTriggerEnter(Collider& other) override {
    Add("enter", nullptr, &other, &other.Object(), {});
  }
  void OnTriggerLeave(Collider& other) override {
    Add("leave", nullptr, &other, &other.Object(), {});
  }

  // "kind:OtherObjectName" for every entry, in order; only trigger events when asked.
  std::vector<std::string> Story(bool triggersOnly = false) const {
    std::vector<std::string> out;
    for (auto& e : entries)
      if (!triggersOnly || e.kind == "enter" || e.kind == "leave")
        out.push_back(e.kind + ":" + e.otherObject->Name());
    return out;
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind;
    return n;
  }
  const Entry* First(const std::string& kind) const {
    for (auto& e : entries)
      if (e.kind == kind) return &e;
    return nullptr;
  }

 private:
  void Add(std::string kind, Collider* self, Collider* other, GameObject* otherObject, Vec2 v) {
    entries.push_back({std::move(kind), self, other, otherObject, v, GetEngine().FrameCount()});
  }
};

inline void RegisterPhysicsTestTypes(ComponentRegistry& r) {
  RegisterPhysicsComponents(r);
  r.Add<EventLog>("EventLog");
}

enum class BodyKind { Static, Dynamic, Kinematic, Frozen };

// A test world with the physics module; frames are physics steps (0.02 s) unless told otherwise.
class PhysicsTestWorld : public TestWorld {
 public:
  PhysicsTestWorld() : TestWorld(RegisterPhysicsTestTypes), physics(InstallPhysics(*engine)) {}

  void Steps(int n) { Frames(n, 0.02f); }

  GameObject& Make(const std::string& name, Vec2 position, BodyKind kind) {
    GameObject& o = engine->CreateObject(name);
    o.SetPosition({position.x, position.y, 0.0f});
    if (kind != BodyKind::Static) {
      auto& body = o.AddComponent<RigidBody>();
      body.SetKinematic(kind == BodyKind::Kinematic);
      body.SetFreezeAll(kind == BodyKind::Frozen);
    }
    return o;
  }
  GameObject& MakeBox(const std::string& name, Vec2 position, Vec2 size, BodyKind kind,
                      bool trigger = false) {
    GameObject& o = Make(name, position, kind);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  // A static floor whose top is at y = 0.
  GameObject& MakeFloor(float width = 40.0f) {
    return MakeBox("Floor", {0.0f, -0.5f}, {width, 1.0f}, BodyKind::Static);
  }

  static EventLog& LogOn(GameObject& o) { return o.AddComponent<EventLog>(); }

  PhysicsWorld& physics;
};

}  // namespace ts::testing
