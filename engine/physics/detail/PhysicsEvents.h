#pragma once
// The queue of contact and trigger events. Box2D reports contacts inside its step, with the world
// locked, and game code may change the world from any event; so events are queued and delivered
// only when the world is free: after the step, or at once for changes made outside a step (a
// deactivation ends its contacts right away).
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class Collider;
class GameObject;

enum class PhysicsEventKind { ContactBegin, ContactEnd, TriggerEnter, TriggerLeave };

struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::ContactBegin;
  Collider* a = nullptr;
  Collider* b = nullptr;
  // The object of each side's body when it is not the collider's own object (a collider on a
  // child of its body's object), else null: it hears of the event as well.
  GameObject* bodyObjectA = nullptr;
  GameObject* bodyObjectB = nullptr;
  Vec2 velocityOfBFromA;  // contacts: b's velocity minus a's when the contact began
};

class PhysicsEventQueue {
 public:
  void Push(const PhysicsEvent& event);
  // Delivers every queued event in order, including those that handlers cause meanwhile. A call
  // made while delivering returns at once: the running delivery takes the new events.
  void DeliverAll();
  // From now on events are dropped (the application is closing).
  void Mute() {
    muted_ = true;
    events_.clear();
  }
  bool Delivering() const { return delivering_; }

  // Where an event goes: every active, enabled component of the collider's object, then of its
  // body's object; for side a first, then side b.
  static void Deliver(const PhysicsEvent& event);

 private:
  std::vector<PhysicsEvent> events_;
  bool delivering_ = false;
  bool muted_ = false;
};

}  // namespace ts
