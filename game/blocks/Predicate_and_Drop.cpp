#include "game/blocks/Predicate_and_Drop.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/AppUtil.h"
#include "game/blocks/CountCollisionBlock.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void Predicate_and_Drop::Describe(TypeBuilder<Predicate_and_Drop>& t) {
  t.Field("StartTiming", &Predicate_and_Drop::StartTiming)
      .Field("EndTiming", &Predicate_and_Drop::EndTiming)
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
    case TouchInfo::Began: TouchStart(); break;
    case TouchInfo::Moved: Dragging(); break;
    case TouchInfo::Ended: TouchRelease(); break;
    default: break;  // a still finger keeps the preview; a cancelled touch leaves it shown
  }
}

Vec3 Predicate_and_Drop::PointerWorld() const {
  const Vec3 p = AppUtil::GetTouchPosition();
  Camera* camera = Camera::Main(GetEngine());
  return camera ? camera->ScreenToWorldPoint({p.x, p.y, 10.0f}) : Vec3{};
}

void Predicate_and_Drop::TouchStart() {
  Engine& engine = GetEngine();
  const std::int32_t i = StageData::instance()->DropIndex;
  GameObject* block = (*blockList)[static_cast<std::size_t>(i)].Get();
  if (!block) return;

  const auto earlier = Object().Children();
  for (GameObject* child : earlier) engine.Destroy(*child);

  GameObject& holder = engine.CreateObject("PreviewSprite");
  nextBlock_sprite = holder;
  GameObject* predicate = block->FindChild("PredicateCollider");
  GameObject* probe = predicate ? &engine.Instantiate(*predicate) : nullptr;
  nextBlock_collider = probe;

  auto& renderer = holder.AddComponent<SpriteRenderer>();
  spriteRenderer = renderer;
  if (auto* own = block->GetComponent<SpriteRenderer>()) renderer.SetSprite(own->sprite);

  holder.SetTag("Untagged");
  holder.SetActive(true);
  holder.SetParent(&Object(), true);
  holder.SetLocalScale(block->LocalScale());

  if (probe) {
    if (auto* collider = probe->GetComponent<Collider>()) collider->SetTrigger(true);
    if (auto* body = probe->GetComponent<RigidBody>()) body->SetKinematic(true);
    probe->SetTag("Untagged");
    probe->SetActive(true);
    const Vec3 scale = probe->LocalScale();
    probe->SetParent(&holder, true);
    probe->SetLocalScale(scale);
    countCollisionBlock = probe->AddComponent<CountCollisionBlock>();
  }

  AudioManager::instance()->PlaySE("TAP_ITEM_DOWN_SE", 0);
  Dragging();
}

void Predicate_and_Drop::Dragging() {
  GameObject* holder = nextBlock_sprite.Get();
  if (!holder) return;
  const Vec3 at = PointerWorld();
  Object().SetPosition(at);
  holder->SetPosition(at);
  if (GameObject* probe = nextBlock_collider.Get()) probe->SetPosition(at);
  if (SpriteRenderer* r = spriteRenderer.Get()) {
    r->color = {1.0f, 1.0f, 1.0f, 0.4f};
    if (CountCollisionBlock* c = countCollisionBlock.Get(); c && c->GetColCount() >= 1) r->color = {1.0f, 0.2f, 0.2f, 0.6f};
  }
}

void Predicate_and_Drop::TouchRelease() {
  GameObject* holder = nextBlock_sprite.Get();
  if (!holder) return;
  DropBlock();
  holder->SetActive(false);
}

void Predicate_and_Drop::DropBlock() {
  if (!nextBlock_sprite.Get()) return;
  if (CountCollisionBlock* c = countCollisionBlock.Get(); c && c->GetColCount() > 0) return;
  StageData* data = StageData::instance();
  GameObject* block = (*blockList)[static_cast<std::size_t>(data->DropIndex)].Get();
  if (!block) return;
  block->SetPosition(PointerWorld());
  block->SetActive(true);
  if (auto* body = block->GetComponent<RigidBody>()) body->SetVelocity({0.0f, -1.0f});
  data->DropIndex += 1;
}

}  // namespace ts::game
