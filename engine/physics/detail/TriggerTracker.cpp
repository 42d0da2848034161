/*
 * Each Update rebuilds the sorted set of overlapping pairs in scratch_, walks it against the
 * previous set in overlaps_ to queue events, then swaps the two. A pair is identified by its
 * colliders' serials, smaller first; the pointers only ride along for the events. overlaps_ must
 * stay sorted, as both the merge and the binary search rely on it. Pairs hold raw pointers that a
 * later leave dereferences, so a collider has to go through DropPairsOf before it is destroyed.
 */
#include "engine/physics/detail/TriggerTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/PhysicsEvents.h"

namespace ts {
namespace {

Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Broad-phase candidates of one trigger fixture child, tested exactly.
struct OverlapQuery {
  const b2BroadPhase* broadPhase;
  const b2Fixture* fixture;
  int32 child;
  Collider* trigger;
  std::vector<Collider*>* found;

  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* other = proxy->fixture;
    Collider* collider = ColliderOf(other);
    // Returning true keeps the query going, so a rejected candidate doesn't end the search for the
    // others.
    if (!collider || collider == trigger || other->GetBody() == fixture->GetBody()) return true;
    // A collider with several fixtures or children can turn up repeatedly; one exact hit is
    // enough.
    if (std::find(found->begin(), found->end(), collider) != found->end()) return true;
    if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex,
                      fixture->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
      found->push_back(collider);
    return true;
  }
};

}  // namespace

void TriggerTracker::Queue(const Pair& pair, bool enter) {
  // Null when the collider has no owning body entry or sits on the body's own object.
  auto bodyObject = [](const Collider& c) -> GameObject* {
    BodyEntry* owner = c.link_.owner;
    return owner && owner->object != &c.Object() ? owner->object : nullptr;
  };
  queue_.Push({enter ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::TriggerLeave,
               pair.lo,
               pair.hi,
               bodyObject(*pair.lo),
               bodyObject(*pair.hi),
               {}});
}

void TriggerTracker::Update(const b2World& world, const std::vector<Collider*>& triggers) {
  scratch_.clear();
  std::vector<Collider*> found;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  for (Collider* trigger : triggers) {
    // A trigger skipped here finds nothing, so its old pairs end as leaves below unless another
    // trigger still finds it.
    if (!trigger->link_.appliedTrigger || trigger->link_.fixtures.empty()) continue;
    found.clear();
    for (const b2Fixture* f : trigger->link_.fixtures)
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        OverlapQuery query{&broadPhase, f, child, trigger, &found};
        broadPhase.Query(&query, f->GetAABB(child));
      }
    for (Collider* other : found) {
      // Trigger 7 finding collider 3 gives the pair (3, 7), the same as when 3 finds 7.
      const bool triggerIsLo = trigger->link_.serial < other->link_.serial;
      Collider* lo = triggerIsLo ? trigger : other;
      Collider* hi = triggerIsLo ? other : trigger;
      scratch_.push_back({lo->link_.serial, hi->link_.serial, lo, hi});
    }
  }
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()),
                 scratch_.end());  // two triggers find each other

  // One pass over both sorted sets: leaves and enters in pair order.
  auto was = overlaps_.begin();
  // With old pairs (1,2), (3,4) and new pairs (1,2), (2,5), the first is passed silently, (2,5)
  // enters, then (3,4) leaves.
  auto now = scratch_.begin();
  while (was != overlaps_.end() || now != scratch_.end()) {
    if (now == scratch_.end() || (was != overlaps_.end() && *was < *now)) {
      Queue(*was++, false);
    } else if (was == overlaps_.end() || *now < *was) {
      Queue(*now++, true);
    } else {
      ++was;
      ++now;
    }
  }
  overlaps_.swap(scratch_);
}

void TriggerTracker::DropPairsOf(const Collider& collider, bool report) {
  // The stable partition keeps the remaining pairs sorted and the leaves in pair order.
  auto gone = std::stable_partition(overlaps_.begin(), overlaps_.end(), [&](const Pair& p) {
    return p.lo != &collider && p.hi != &collider;
  });
  if (report)
    for (auto it = gone; it != overlaps_.end(); ++it) Queue(*it, false);
  overlaps_.erase(gone, overlaps_.end());
}

bool TriggerTracker::Overlapping(const Collider& a, const Collider& b) const {
  const std::uint64_t sa = a.link_.serial, sb = b.link_.serial;
  // Null pointers suffice, as the ordering looks at serials only.
  const Pair key{std::min(sa, sb), std::max(sa, sb), nullptr, nullptr};
  return std::binary_search(overlaps_.begin(), overlaps_.end(), key);
}

}  // namespace ts
