/*
 * Derives world placement from local values by walking the parent chain at each query, while
 * activity in the hierarchy is cached and pushed down to the children when it changes. A placement
 * change raises the version of the changed object and reaches watches at or below it. The
 * watchedBelow_ counts, which reparenting carries along, let subtrees without watches be skipped.
 * The Engine is told of new components and of activation changes; staged objects hold the
 * activation notices back.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace ts {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(!staged_);
}

// Relies on the children's cached flags matching the old value: when the result is unchanged, as
// for an object switched on under an inactive parent, the subtree is left alone. Own components
// are notified before the children.
void GameObject::UpdateActiveInHierarchy(bool notify) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (notify && !IsDestroyed()) {
    for (auto& c : components_)
      if (!c->IsDestroyed()) engine_->NotifyActivation(*c, now && c->Enabled());
  }
  // Children copied first: hooks may reparent or destroy.
  auto kids = children_;
  for (GameObject* child : kids) child->UpdateActiveInHierarchy(notify);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec2 worldScale = LossyScale();
  // Taken before the detach, which clears scene_; a null parent puts the object among the roots of
  // this same scene.
  Scene* oldScene = GetScene();
  const int watched = watchedBelow_;
  // The subtree's watches move with it: with 3 at or below this object, the old ancestors lose 3
  // and the new ones gain 3.
  if (watched && parent_) parent_->AddWatchedBelow(-watched);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (scene_) {
    auto& roots = scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    scene_ = nullptr;
  }
  parent_ = parent;
  if (watched && parent_) parent_->AddWatchedBelow(watched);
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (oldScene) {
    scene_ = oldScene;
    scene_->roots.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the new parent's scale: world scale 3 under a parent of 2 gives local 1.5. On a
    // zero parent axis the world value is kept as local.
    const Vec2 ps = parent_ ? parent_->LossyScale() : Vec2{1, 1};
    localScale_.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
    localScale_.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
  }
  // Needed besides the setters above: the scale was written directly, and without
  // worldPositionStays no setter ran.
  BumpPlacement();
  UpdateActiveInHierarchy(!staged_);
}

// Takes the first live child of each name without backtracking: with two children A, "A/B" fails
// if only the second holds B. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (!c->IsDestroyed() && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void GameObject::BumpPlacement() {
  ++placementVersion_;
  if (watchedBelow_) NotifyPlacement();
}

void GameObject::NotifyPlacement() {
  for (PlacementWatch* w : watches_) w->PlacementChanged();
  for (GameObject* child : children_)
    if (child->watchedBelow_) child->NotifyPlacement();
}

void GameObject::AddWatchedBelow(int delta) {
  for (GameObject* o = this; o; o = o->parent_) o->watchedBelow_ += delta;
}

void GameObject::AddPlacementWatch(PlacementWatch& watch) {
  watches_.push_back(&watch);
  AddWatchedBelow(1);
}

void GameObject::RemovePlacementWatch(PlacementWatch& watch, bool updateAncestors) {
  const auto it = std::find(watches_.begin(), watches_.end(), &watch);
  if (it == watches_.end()) return;
  watches_.erase(it);
  if (updateAncestors)
    AddWatchedBelow(-1);
  else
    --watchedBelow_;
}

std::uint64_t GameObject::PlacementVersion() const {
  std::uint64_t v = 0;
  for (const GameObject* o = this; o; o = o->parent_) v += o->placementVersion_ + 1;
  return v;
}

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  BumpPlacement();
}

void GameObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  BumpPlacement();
}

void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  BumpPlacement();
}

// Scales, rotates, then offsets at each level up to the root: (1, 0) with scale 2, no rotation and
// position (5, 0) becomes (7, 0).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const GameObject* o = this; o; o = o->parent_) {
    p = {p.x * o->localScale_.x, p.y * o->localScale_.y};
    p = Rotate(p, o->localRotation_) + o->localPosition_.XY();
  }
  return p;
}

// Undoes the ancestors first, then this level in reverse order: offset, rotation, scale. A zero
// scale axis yields 0 instead of a division by zero.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_.XY(), -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

// Depth is a plain sum along the chain, untouched by scale or rotation.
Vec3 GameObject::Position() const {
  float z = 0.0f;
  for (const GameObject* o = this; o; o = o->parent_) z += o->localPosition_.z;
  const Vec2 xy = parent_ ? parent_->TransformPoint(localPosition_.XY()) : localPosition_.XY();
  return {xy, z};
}

void GameObject::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  const Vec2 local = parent_->InverseTransformPoint(p.XY());
  SetLocalPosition({local, p.z - parent_->Position().z});
}

float GameObject::Rotation() const {
  float r = 0.0f;
  for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void GameObject::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

void GameObject::SetWorldPlacement(Vec2 position, float degrees, const PlacementWatch* mover) {
  if (parent_) {
    SetPosition({position, Position().z});
    SetRotation(degrees);
    return;
  }
  localPosition_ = {position, localPosition_.z};
  localRotation_ = degrees;
  ++placementVersion_;
  // The mover accounts for one watch: a count of 1 tells nobody, 2 tells all of them, the mover
  // included. Under a parent, the setters above run instead and mover is ignored.
  if (watchedBelow_ > (mover ? 1 : 0)) NotifyPlacement();
}

Vec2 GameObject::LossyScale() const {
  Vec2 s{1, 1};
  for (const GameObject* o = this; o; o = o->parent_)
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

// Owner link, ownership and registration come before OnCreate, so the hook can use them. OnCreate
// may destroy the component, hence the check before it is reported active.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  engine_->RegisterComponent(c);
  if (!staged_) {
    c.created_ = true;
    c.OnCreate();
    if (!c.IsDestroyed() && c.IsActiveAndEnabled()) engine_->NotifyActivation(c, true);
  }
  return c;
}

}  // namespace ts
