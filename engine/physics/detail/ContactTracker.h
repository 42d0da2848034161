#pragma once
// Turns Box2D's contacts (one per pair of fixture children) into contacts between colliders: a
// collider pair begins touching when its first fixture contact touches and ends when its last one
// stops. Runs as Box2D's contact listener, so it only records and queues, never changes the world.
//
// When the physics layer rebuilds fixtures or changes a body's type, Box2D drops the contacts of
// those fixtures although nothing moved. Ends caused that way are held back ("suspended") and
// settled after the next step: a pair whose shapes still touch goes on without events.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Math.h"

namespace ts {

class Collider;
class PhysicsEventQueue;

class ContactTracker : public b2ContactListener {
 public:
  enum class Mode {
    Report,   // ends are events
    Suspend,  // ends are held back until after the next step (internal rebuilds)
    Silent,   // ends vanish (a collider freed without its hooks)
  };

  explicit ContactTracker(PhysicsEventQueue& queue) : queue_(queue) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }

  // After a step: held-back ends of pairs whose shapes no longer touch become events.
  void SettleSuspended();
  // A collider leaves the world (its fixtures are gone): its held-back pairs end now.
  void DropPairsOf(const Collider& collider, bool report);
  // Whether two colliders are touching, as far as events have told.
  bool Touching(const Collider& a, const Collider& b) const;

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // serials, lower first
  struct Pair {
    Collider* lo = nullptr;
    Collider* hi = nullptr;
    int touching = 0;  // touching fixture contacts
    bool suspended = false;
    Vec2 velocityOfHiFromLo;
  };
  void QueueEnd(const Pair& pair);

  PhysicsEventQueue& queue_;
  std::map<Key, Pair> pairs_;
  int suspendedCount_ = 0;
  Mode mode_ = Mode::Report;
};

// Sets a mode for a scope and restores the one before.
class ContactModeScope {
 public:
  ContactModeScope(ContactTracker& tracker, ContactTracker::Mode mode)
      : tracker_(tracker), before_(tracker.GetMode()) {
    // Silent wins over everything; otherwise the new mode applies.
    if (before_ != ContactTracker::Mode::Silent) tracker_.SetMode(mode);
  }
  ~ContactModeScope() { tracker_.SetMode(before_); }
  ContactModeScope(const ContactModeScope&) = delete;
  ContactModeScope& operator=(const ContactModeScope&) = delete;

 private:
  ContactTracker& tracker_;
  ContactTracker::Mode before_;
};

}  // namespace ts
