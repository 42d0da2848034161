#include "game/blocks/Predicate_and_Drop.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/blocks/CountCollisionBlock.h"
#include "game/core/AppUtil.h"
#include "game/core/Buzz.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

namespace {
// How far above a fingertip the aim sits, in world units (screen-up): one block (1 unit) plus a
// finger's half-height (about 7 mm, 0.7 unit on a phone whose 720-px width is about 65 mm).
constexpr float kAimLift = 1.7f;
}  // namespace

void Predicate_and_Drop::Describe(TypeBuilder<Predicate_and_Drop>& t) {
  t.Field("StartTiming", &Predicate_and_Drop::StartTiming)
      .Field("EndTiming", &Predicate_and_Drop::EndTiming)
      .Field("previewSortingOrder", &Predicate_and_Drop::previewSortingOrder)
      .Field("refusedMark", &Predicate_and_Drop::refusedMark)
      .Field("guideSprite", &Predicate_and_Drop::guideSprite)
      .State("isInit", &Predicate_and_Drop::isInit)
      .State("nextBlock_sprite", &Predicate_and_Drop::nextBlock_sprite)
      .State("nextBlock_collider", &Predicate_and_Drop::nextBlock_collider)
      .Operation("Init", &Predicate_and_Drop::Init);
}

void Predicate_and_Drop::Init() {
  blockList = StageData::instance()->blockList;
  isInit = true;
}

void Predicate_and_Drop::OnFrame() {
  StageData* data = StageData::instance();
  if (!PassPhaseGate(isInit, data->state, StartTiming, [this] { Init(); })) return;
  if (data->state >= EndTiming) return;
  if (data->DropIndex >= BlockCount(blockList)) return;
  switch (AppUtil::GetTouch()) {
    case TouchInfo::Began:
      TouchStart();
      break;
    case TouchInfo::Moved:
      Dragging();
      break;
    case TouchInfo::Ended:
      TouchRelease();
      break;
    case TouchInfo::Stationary:
      // A still finger keeps the preview; its look follows the overlaps the physics has reported
      // since, so it never shows "allowed" over a block that a release would refuse.
      if (GameObject* holder = nextBlock_sprite.Get(); holder && holder->ActiveSelf())
        UpdatePreviewLook();
      break;
    default:
      // The touch was taken away (a cancel, the app leaving, the focus lost; or it ended while
      // the game time was held): no ghost of it stays, and nothing drops.
      HidePreview();
      break;
  }
}

Vec3 Predicate_and_Drop::PointerWorld() const {
  const Vec3 p = AppUtil::GetTouchPosition();
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return {};
  Vec3 at = camera->ScreenToWorldPoint({p.x, p.y, 10.0f});
  if (AppUtil::AimsAboveFinger()) at.y += kAimLift;
  return at;
}

void Predicate_and_Drop::TouchStart() {
  Engine& engine = GetEngine();
  const std::int32_t i = StageData::instance()->DropIndex;
  GameObject* block = (*blockList)[static_cast<std::size_t>(i)].Get();
  if (!block) return;

  // A copy of the child list, because destroying children may change the list being walked.
  const auto earlier = Object().Children();
  for (GameObject* child : earlier) engine.Destroy(*child);

  GameObject& holder = engine.CreateObject("PreviewSprite");
  nextBlock_sprite = holder;
  GameObject* predicate = block->FindChild("PredicateCollider");
  // Cloned, so the block keeps its own predicate collider; a block without that child gets no
  // probe.
  GameObject* probe = predicate ? &engine.Instantiate(*predicate) : nullptr;
  nextBlock_collider = probe;

  auto& renderer = holder.AddComponent<SpriteRenderer>();
  spriteRenderer = renderer;
  if (auto* own = block->GetComponent<SpriteRenderer>()) renderer.SetSprite(own->sprite);
  renderer.sortingOrder = previewSortingOrder;

  holder.SetTag("Untagged");
  holder.SetActive(true);
  holder.SetParent(&Object(), true);
  holder.SetLocalScale(block->LocalScale());

  if (probe) {
    // As a kinematic trigger the probe reports overlaps without pushing other blocks or falling
    // itself.
    if (auto* collider = probe->GetComponent<Collider>()) collider->SetTrigger(true);
    if (auto* body = probe->GetComponent<RigidBody>()) body->SetKinematic(true);
    // Keeps the copy from carrying a block's tag, by which tag tests such as the one in
    // CountCollisionBlock would take it for a real block.
    probe->SetTag("Untagged");
    probe->SetActive(true);
    const Vec3 scale = probe->LocalScale();
    probe->SetParent(&holder, true);
    // Puts back the local scale read before attaching, so that the holder's scale, copied from the
    // block, acts on the probe as the block's own did.
    probe->SetLocalScale(scale);
    countCollisionBlock = probe->AddComponent<CountCollisionBlock>();
  }

  // Display only, untagged and without colliders: the guide below the preview, the mark on it.
  const auto addLook = [&](const char* name, const Asset<Sprite>& sprite,
                           int order) -> GameObject* {
    if (!sprite) return nullptr;
    GameObject& o = engine.CreateObject(name);
    o.SetTag("Untagged");
    o.SetParent(&holder, false);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.sortingOrder = order;
    return &o;
  };
  // One order below the preview and, for the mark, one above: with 50 they are 49 and 51.
  guideObj = addLook("AimGuide", guideSprite, previewSortingOrder - 1);
  refusedMarkObj = addLook("RefusedMark", refusedMark, previewSortingOrder + 1);
  if (GameObject* mark = refusedMarkObj.Get()) mark->SetActive(false);

  AudioManager::instance()->PlaySE("TAP_ITEM_DOWN_SE", 0);
  // Puts the new preview under the finger and gives it its first look in the same frame.
  Dragging();
}

void Predicate_and_Drop::Dragging() {
  GameObject* holder = nextBlock_sprite.Get();
  if (!holder) return;
  const Vec3 at = PointerWorld();
  Object().SetPosition(at);
  holder->SetPosition(at);
  // Set separately although the probe is the holder's child: this puts its origin at the pointer
  // whatever its offset from the holder.
  if (GameObject* probe = nextBlock_collider.Get()) probe->SetPosition(at);
  UpdatePreviewLook();
}

bool Predicate_and_Drop::IsRefused() const {
  const CountCollisionBlock* c = countCollisionBlock.Get();
  return c && c->GetColCount() >= 1;
}

void Predicate_and_Drop::UpdatePreviewLook() {
  GameObject* holder = nextBlock_sprite.Get();
  if (!holder) return;
  const bool refused = IsRefused();
  if (SpriteRenderer* r = spriteRenderer.Get()) {
    r->color = {1.0f, 1.0f, 1.0f, 0.4f};
    if (refused) r->color = {1.0f, 0.2f, 0.2f, 0.6f};
  }
  const Vec3 scale = holder->LocalScale();
  const auto unscaled = [&](GameObject& o) {
    // Cancels the holder's scale, so the mark keeps its own size: a holder scale of 0.5 gives 2. A
    // zero scale has no inverse, and 1 is used.
    o.SetLocalScale(
        {scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f, 1.0f});
  };
  if (GameObject* mark = refusedMarkObj.Get()) {
    mark->SetActive(refused);
    unscaled(*mark);
    const SpriteRenderer* r = spriteRenderer.Get();
    const Vec2 centre = r && r->sprite ? r->LocalPicture().Center() : Vec2{};
    mark->SetLocalPosition({centre, 0.0f});
  }
  PlaceGuide(*holder);
}

void Predicate_and_Drop::PlaceGuide(GameObject& holder) {
  GameObject* guide = guideObj.Get();
  const SpriteRenderer* r = spriteRenderer.Get();
  PhysicsWorld* physics = GetEngine().Module<PhysicsWorld>();
  if (!guide || !r || !r->sprite || !guide->GetComponent<SpriteRenderer>()->sprite) return;
  // From the bottom of the picture straight down to the first solid collider; to the bottom of
  // the screen over nothing.
  const Vec3 at = holder.Position();
  const Vec3 scale = holder.LocalScale();
  const Rect picture = r->LocalPicture();
  // A negative scale flips the picture, so the lower edge is the smaller of the two: y -0.5,
  // height 1 and scale -2 give 1 and -1, and the bottom lies 1 below the holder.
  const float top = at.y + std::fmin(picture.y * scale.y, (picture.y + picture.height) * scale.y);
  float bottom = top - 20.0f;
  if (const Camera* camera = Camera::Main(GetEngine())) bottom = camera->VisibleWorldRect().y;
  if (physics) {
    for (const RayHit& hit : physics->RayCastAll({at.x, top}, {0.0f, -1.0f})) {
      // Triggers don't stop a falling block, and a distance of 0 means the collider already holds
      // the start point. Stopping at the first remaining hit relies on the cast listing the
      // nearest first.
      if (!hit.collider || hit.collider->IsTrigger() || hit.distance <= 0.0f) continue;
      bottom = hit.point.y;
      break;
    }
  }
  const float length = top - bottom;
  guide->SetActive(length > 0.05f);
  if (length <= 0.05f) return;
  const float spriteHeight = guide->GetComponent<SpriteRenderer>()->sprite->WorldSize().y;
  // The holder's scale is divided out: length 6, a sprite 2 high and scale 1.5 give 2, which the
  // holder turns back into 6 world units.
  guide->SetLocalScale(
      {scale.x != 0.0f ? 1.0f / scale.x : 1.0f,
       scale.y != 0.0f && spriteHeight > 0.0f ? length / spriteHeight / scale.y : 1.0f, 1.0f});
  // The guide's sprite pivots at its top centre.
  guide->SetPosition({at.x, top, at.z});
}

void Predicate_and_Drop::TouchRelease() {
  if (!nextBlock_sprite.Get()) return;
  DropBlock();
  HidePreview();
}

void Predicate_and_Drop::HidePreview() {
  if (GameObject* holder = nextBlock_sprite.Get(); holder && holder->ActiveSelf())
    holder->SetActive(false);
}

void Predicate_and_Drop::DropBlock() {
  if (!nextBlock_sprite.Get()) return;
  // A refused drop is felt as well as seen: the finger may be over the mark.
  if (CountCollisionBlock* c = countCollisionBlock.Get(); c && c->GetColCount() > 0) {
    Buzz(GetEngine(), 40, 0.6f);
    return;
  }
  StageData* data = StageData::instance();
  GameObject* block = (*blockList)[static_cast<std::size_t>(data->DropIndex)].Get();
  if (!block) return;
  block->SetPosition(PointerWorld());
  block->SetActive(true);
  if (auto* body = block->GetComponent<RigidBody>()) body->SetVelocity({0.0f, -1.0f});
  data->DropIndex += 1;
}

}  // namespace ts::game
