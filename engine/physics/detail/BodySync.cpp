// Keeping Box2D and the objects in step: before a step, bodies and fixtures are built for new
// components, placements set by code teleport their bodies and changed values are applied; after
// a step, the bodies Box2D moved write their placements back.
#include "engine/physics/detail/BodySync.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/ShapeBuilding.h"

namespace ts {
namespace {

constexpr float kMaxShapeExtent = 1e6f;  // in physics units (meters)

// Creates one fixture per shape, with the collider's material.
class FixtureSink : public ShapeSink {
 public:
  FixtureSink(b2Body& body, const b2FixtureDef& def, std::vector<b2Fixture*>& out,
              const GameObject& owner)
      : body_(body), def_(def), out_(out), owner_(owner) {}
  void Add(const b2Shape& shape) override {
    CheckUsable(shape);
    b2FixtureDef def = def_;
    def.shape = &shape;
    out_.push_back(body_.CreateFixture(&def));
  }

  // Box2D's float arithmetic (and its asserts) hold for shapes of a sane size only: a shape
  // scaled beyond kMaxShapeExtent, or whose mass is not a finite number, is a content error of
  // the scene that brought it (the first step after the load builds it).
  void CheckUsable(const b2Shape& shape) const {
    b2MassData mass;
    shape.ComputeMass(&mass, def_.density);
    b2AABB box;
    shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
    const b2Vec2 extent = box.upperBound - box.lowerBound;
    if (std::isfinite(mass.mass) && std::isfinite(mass.I) && std::isfinite(extent.x) &&
        std::isfinite(extent.y) && extent.x <= kMaxShapeExtent && extent.y <= kMaxShapeExtent)
      return;
    const Scene* scene = owner_.GetScene();
    throw ContentError(scene ? SceneFiles::SceneFileOf(scene->name) : std::string("-"),
                       owner_.Path(), "",
                       "a collider too large for the physics world (beyond " +
                           std::to_string(static_cast<int>(kMaxShapeExtent)) +
                           " units across, or of no finite mass)");
  }

 private:
  b2Body& body_;
  const b2FixtureDef& def_;
  std::vector<b2Fixture*>& out_;
  const GameObject& owner_;
};

b2Filter FilterFor(bool trigger) {
  b2Filter filter;
  // Triggers take no part in Box2D's contacts at all: their overlaps are found by the world.
  if (trigger) filter.maskBits = 0;
  return filter;
}

// Rounding leaves crumbs like 1e-8 where an axis should be exactly along x or y; clear them so a
// plain box stays a plain box.
Vec2 Tidy(Vec2 axis) {
  const float tiny = 1e-6f * axis.Length();
  return {std::fabs(axis.x) <= tiny ? 0.0f : axis.x, std::fabs(axis.y) <= tiny ? 0.0f : axis.y};
}

}  // namespace

void BodySync::Sync() {
  CompactLists();
  if (ownersChanged_) {
    ownersChanged_ = false;
    for (Collider* c : colliders_)
      if (c && !OwnerMatches(*c)) NeedsBuild(*c);
  }
  SyncMarkedBodies();
  SyncMarkedColliders();
  DropEmptyHolders();
}

void BodySync::SyncMarkedBodies() {
  if (markedBodies_.empty()) return;
  // In attach order: Box2D's results depend on the order of the calls it is given.
  std::vector<BodyEntry*> marked;
  marked.swap(markedBodies_);
  std::sort(marked.begin(), marked.end(),
            [](const BodyEntry* a, const BodyEntry* b) { return a->attachOrder < b->attachOrder; });
  std::erase_if(marked, [](const BodyEntry* e) { return e->gone; });
  goneMarked_.clear();
  for (BodyEntry* e : marked)
    if (e->rigidBody && !e->body) CreateBody(*e);
  for (BodyEntry* e : marked) {
    e->marked = false;
    if (e->rigidBody) ApplyBodySettings(*e->rigidBody);
    SyncPlacement(*e);
  }
  marked.clear();
  if (markedBodies_.empty()) markedBodies_.swap(marked);  // keeps the capacity
}

void BodySync::SyncMarkedColliders() {
  if (markedColliders_.empty()) return;
  std::vector<Collider*> marked;
  marked.swap(markedColliders_);
  std::sort(marked.begin(), marked.end(), [](const Collider* a, const Collider* b) {
    return a->link_.attachOrder < b->link_.attachOrder;
  });
  // No game code runs during a sync, so nothing leaves the world while this list is walked.
  for (Collider* c : marked) {
    c->link_.marked = false;
    SyncCollider(*c);
  }
  marked.clear();
  if (markedColliders_.empty()) markedColliders_.swap(marked);
}

void BodySync::SyncCollider(Collider& c) {
  Collider::Link& link = c.link_;
  if (!link.needsBuild) {
    if (!link.owner || c.offset != link.builtOffset || c.ShapeValuesChanged()) {
      link.needsBuild = true;
    } else if (&c.Object() != link.owner->object) {
      // Moves of objects between the collider and its body change the shape in the body's
      // frame; moves of the body's object (and above) do not, and cancel out here.
      link.needsBuild =
          c.Object().PlacementVersion() - link.owner->syncedVersion != link.relativeVersion;
    }
  }
  if (link.needsBuild)
    Rebuild(c);
  else
    ApplyMaterial(c);
}

void BodySync::Mark(BodyEntry& e) {
  if (e.marked) return;
  e.marked = true;
  markedBodies_.push_back(&e);
}

void BodySync::Mark(Collider& c) {
  if (c.link_.marked) return;
  c.link_.marked = true;
  markedColliders_.push_back(&c);
}

void BodySync::Unmark(Collider& c) {
  if (c.link_.marked) std::erase(markedColliders_, &c);
  c.link_.marked = false;
}

void BodySync::NeedsBuild(Collider& c) {
  c.link_.needsBuild = true;
  Mark(c);
}

void BodySync::MarkChanged(RigidBody& rb) {
  if (rb.sync_ == this && rb.entry_) Mark(*rb.entry_);
}

void BodySync::MarkChanged(Collider& c) {
  if (c.link_.sync == this) Mark(c);
}

void BodySync::MarkMoved(BodyEntry& e) {
  if (&e != writing_) Mark(e);
}

void BodySync::MarkMoved(Collider& c) {
  // Writing back moves only bodies' objects and what hangs below them: a collider's nearest body
  // moves it along, so its place in that body's frame stays.
  if (!writingBack_ && c.link_.sync == this) Mark(c);
}

void BodyEntry::PlacementChanged() {
  sync->MarkMoved(*this);
}

// A collider below its body's object watches its own object, so that a move in between is seen.
void BodySync::UpdateWatch(Collider& c) {
  const bool wanted = c.link_.owner && c.link_.owner->object != &c.Object();
  if (wanted == c.link_.watching) return;
  if (wanted) {
    c.Object().AddPlacementWatch(c);
    c.link_.watching = true;
  } else {
    StopWatching(c);
  }
}

void BodySync::StopWatching(Collider& c) {
  if (!c.link_.watching) return;
  c.Object().RemovePlacementWatch(c, !forgetting_);
  c.link_.watching = false;
}

void BodySync::StopWatching(BodyEntry& e) {
  e.object->RemovePlacementWatch(e, !forgetting_);
}

bool BodySync::OwnerMatches(const Collider& c) const {
  const BodyEntry* owner = c.link_.owner;
  if (const RigidBody* rb = c.AttachedBody(); rb && rb->entry_) return owner == rb->entry_;
  return owner && !owner->rigidBody && owner->object == &c.Object();
}

BodyEntry* BodySync::OwnerFor(Collider& c) {
  if (RigidBody* rb = c.AttachedBody(); rb && rb->sync_ == this && rb->entry_) {
    if (!rb->entry_->body) CreateBody(*rb->entry_);
    return rb->entry_;
  }
  return &StaticHolderFor(c.Object());
}

void BodySync::Rebuild(Collider& c) {
  // Contacts of the old fixtures that Box2D drops are held back: a rebuild alone ends nothing.
  ContactModeScope hold(contacts_, ContactTracker::Mode::Suspend);
  BodyEntry* owner = OwnerFor(c);
  DestroyFixtures(c);
  if (c.link_.owner != owner) {
    RemoveFromOwner(c);
    owner->colliders.push_back(&c);
    c.link_.owner = owner;
  }
  b2FixtureDef def;
  def.friction = std::max(0.0f, c.friction);
  def.restitution = std::max(0.0f, c.bounciness);
  def.density = std::max(0.0f, c.density);
  def.isSensor = c.isTrigger;
  def.filter = FilterFor(c.isTrigger);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  FixtureSink sink(*owner->body, def, c.link_.fixtures, c.Object());
  c.MakeShapes(FrameFor(c, *owner), sink);

  Collider::Link& link = c.link_;
  link.needsBuild = false;
  link.builtOffset = c.offset;
  c.RememberShapeValues();
  if (link.appliedTrigger != c.isTrigger) triggerListStale_ = true;
  link.appliedTrigger = c.isTrigger;
  link.appliedFriction = c.friction;
  link.appliedBounciness = c.bounciness;
  link.appliedDensity = c.density;
  link.relativeVersion = c.Object().PlacementVersion() - owner->syncedVersion;
  UpdateWatch(c);
}

void BodySync::ApplyMaterial(Collider& c) {
  Collider::Link& link = c.link_;
  if (link.appliedTrigger == c.isTrigger && link.appliedFriction == c.friction &&
      link.appliedBounciness == c.bounciness && link.appliedDensity == c.density)
    return;
  for (b2Fixture* f : link.fixtures) {
    f->SetFriction(std::max(0.0f, c.friction));
    f->SetRestitution(std::max(0.0f, c.bounciness));
    f->SetDensity(std::max(0.0f, c.density));
    if (link.appliedTrigger != c.isTrigger) {
      f->SetSensor(c.isTrigger);
      f->SetFilterData(FilterFor(c.isTrigger));
    }
  }
  if (link.appliedDensity != c.density && link.owner && link.owner->body)
    link.owner->body->ResetMassData();
  if (link.appliedTrigger != c.isTrigger) triggerListStale_ = true;
  link.appliedTrigger = c.isTrigger;
  link.appliedFriction = c.friction;
  link.appliedBounciness = c.bounciness;
  link.appliedDensity = c.density;
}

ShapeFrame BodySync::FrameFor(const Collider& c, const BodyEntry& owner) const {
  const GameObject& o = c.Object();
  const Vec2 w0 = o.TransformPoint({0.0f, 0.0f});
  const Vec2 wx = o.TransformPoint({1.0f, 0.0f}) - w0;
  const Vec2 wy = o.TransformPoint({0.0f, 1.0f}) - w0;
  ShapeFrame frame;
  frame.origin =
      &o == owner.object ? Vec2{} : Rotate(w0 - owner.placedPosition, -owner.placedRotation);
  frame.axisX = Tidy(Rotate(wx, -owner.placedRotation));
  frame.axisY = Tidy(Rotate(wy, -owner.placedRotation));
  const Vec2 scale = o.LossyScale();
  frame.radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  return frame;
}

void BodySync::SyncPlacement(BodyEntry& e) {
  GameObject& o = *e.object;
  const std::uint64_t version = o.PlacementVersion();
  if (e.synced && version == e.syncedVersion) return;
  const Vec2 position = o.Position().XY();
  const float rotation = o.Rotation();
  if (position != e.placedPosition || rotation != e.placedRotation) Teleport(e, position, rotation);
  const Vec2 scale = o.LossyScale();
  if (scale != e.builtScale) {
    e.builtScale = scale;
    for (Collider* c : e.colliders) NeedsBuild(*c);
  }
  e.synced = true;
  e.syncedVersion = version;
}

void BodySync::Teleport(BodyEntry& e, Vec2 position, float rotation) {
  e.body->SetTransform(ToB2(position), rotation * kDegToRad);
  // What it was moved onto or away from must react, even if it sleeps.
  e.body->SetAwake(true);
  for (b2ContactEdge* ce = e.body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  e.placedPosition = position;
  e.placedRotation = rotation;
  e.writtenPosition = e.body->GetPosition();
  e.writtenAngle = e.body->GetAngle();
}

void BodySync::WriteBack(BodyEntry& e) {
  const b2Vec2 p = e.body->GetPosition();
  const float angle = e.body->GetAngle();
  if (p == e.writtenPosition && angle == e.writtenAngle) return;  // asleep, frozen or at rest
  GameObject& o = *e.object;
  writing_ = &e;
  o.SetWorldPlacement({p.x, p.y}, angle * kRadToDeg, &e);
  writing_ = nullptr;
  e.writtenPosition = p;
  e.writtenAngle = angle;
  // What the object reads back now, so that only a later move by code counts as a teleport.
  e.placedPosition = o.Position().XY();
  e.placedRotation = o.Rotation();
  e.syncedVersion = o.PlacementVersion();
}

void BodySync::WriteBack() {
  // Box2D moves awake bodies only. A body that falls asleep in a step was awake before it, so it
  // was awake at the last write-back; one woken since cannot fall asleep within a step (sleep
  // takes a while at rest). Sleeping bodies cost a look at their flags here.
  moved_.clear();
  for (std::size_t i = 0; i < rigidSlots_.size(); ++i) {
    RigidSlot& slot = rigidSlots_[i];
    if (!slot.body) continue;
    const bool awake = slot.body->IsAwake() && slot.body->GetType() != b2_staticBody;
    if (awake || slot.awake) moved_.push_back(bodies_[i].get());
    slot.awake = awake;
  }

  // Parents first: writing a parent moves its children, which then write their own placement.
  // Bodies of one depth cannot move one another, so only the depth orders the writes.
  writingBack_ = true;
  std::vector<std::pair<int, BodyEntry*>> nested;
  for (BodyEntry* e : moved_) {
    if (e->body->GetPosition() == e->writtenPosition && e->body->GetAngle() == e->writtenAngle)
      continue;
    if (!e->object->Parent()) {
      WriteBack(*e);
      continue;
    }
    int depth = 0;
    for (const GameObject* o = e->object; o->Parent(); o = o->Parent()) ++depth;
    nested.emplace_back(depth, e);
  }
  std::stable_sort(nested.begin(), nested.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, e] : nested) WriteBack(*e);
  writingBack_ = false;
}

}  // namespace ts
