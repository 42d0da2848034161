#pragma once
// Overlaps of trigger colliders, found by the world itself after every step rather than by Box2D
// sensors: Box2D forms sensor contacts only while one body is dynamic and awake, but a trigger
// must see static, frozen, kinematic, sleeping and awake colliders alike. For every trigger
// fixture the broad phase is asked for candidates, their shapes are tested exactly, and the set
// of overlapping collider pairs is compared with the previous step's.
#include <cstdint>
#include <vector>

class b2World;

namespace ts {

class Collider;
class PhysicsEventQueue;

class TriggerTracker {
 public:
  explicit TriggerTracker(PhysicsEventQueue& queue) : queue_(queue) {}

  // After a step: queues the leaves and enters since the previous update, in pair order.
  // `triggers` holds the world's trigger colliders (others are passed over).
  void Update(const b2World& world, const std::vector<Collider*>& triggers);
  // A collider leaves the world: its overlaps end now.
  void DropPairsOf(const Collider& collider, bool report);
  bool Overlapping(const Collider& a, const Collider& b) const;

 private:
  struct Pair {
    std::uint64_t loSerial = 0, hiSerial = 0;
    Collider* lo = nullptr;
    Collider* hi = nullptr;
    bool operator<(const Pair& o) const {
      return loSerial != o.loSerial ? loSerial < o.loSerial : hiSerial < o.hiSerial;
    }
    bool operator==(const Pair& o) const {
      return loSerial == o.loSerial && hiSerial == o.hiSerial;
    }
  };
  void Queue(const Pair& pair, bool enter);

  PhysicsEventQueue& queue_;
  std::vector<Pair> overlaps_;  // sorted
  std::vector<Pair> scratch_;
};

}  // namespace ts
