/*
 * Shows the picture of the block that lies MyNum places after the current DropIndex. OnFrame
 * passes the phase gate, which is given Init to run, and then calls Refresh in states other than
 * EndTiming. Refresh copies the sprite from the shared block list only when the index has changed.
 */
#include "game/blocks/NextBlock.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void NextBlock::Describe(TypeBuilder<NextBlock>& t) {
  t.Field("StartTiming", &NextBlock::StartTiming)
      .Field("EndTiming", &NextBlock::EndTiming)
      .Field("MyNum", &NextBlock::MyNum)
      .Field("iconScale", &NextBlock::iconScale)
      .State("isInit", &NextBlock::isInit)
      .State("oldDropIndex", &NextBlock::oldDropIndex)
      .StateFn("iconWidth", [](const NextBlock& b) { return b.IconWidth(); })
      .Operation("Init", &NextBlock::Init);
}

void NextBlock::Init() {
  // The icon is the first child of this object's first child; if either level is empty, spriteObj
  // stays null and nothing is drawn.
  const auto& kids = Object().Children();
  blockParent = kids.empty() ? nullptr : kids.front();
  spriteObj =
      (blockParent && !blockParent->Children().empty()) ? blockParent->Children().front() : nullptr;
  isInit = true;
}

float NextBlock::IconWidth() const {
  const GameObject* o = spriteObj.Get();
  const SpriteRenderer* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
  if (!r || !r->sprite) return 0.0f;
  return r->LocalPicture().width * o->LocalScale().x;
}

void NextBlock::OnFrame() {
  StageData* data = StageData::instance();
  if (!PassPhaseGate(isInit, data->state, StartTiming, [this] { Init(); })) return;
  if (data->state != EndTiming) Refresh();
}

void NextBlock::Refresh() {
  StageData* data = StageData::instance();
  const std::int32_t k = data->DropIndex + MyNum;
  if (k == oldDropIndex) return;
  oldDropIndex = k;
  SpriteRenderer* shown = spriteObj ? spriteObj->GetComponent<SpriteRenderer>() : nullptr;
  if (!shown) return;
  // Cleared first, so an index past the end leaves the icon empty: with 5 blocks, DropIndex 4 and
  // MyNum 1 give 5.
  shown->SetSprite(nullptr);
  if (k >= 0 && k < BlockCount(data->blockList)) {
    GameObject* block = (*data->blockList)[static_cast<std::size_t>(k)].Get();
    if (auto* r = block ? block->GetComponent<SpriteRenderer>() : nullptr) {
      shown->SetSprite(r->sprite);
      if (iconScale > 0.0f) {
        const Vec3 s = block->LocalScale();
        // Dropping fitSize leaves the size to the scale alone: a block scaled 2 by 1 at iconScale
        // 50 gets 100 by 50.
        shown->fitSize = {};
        spriteObj->SetLocalScale({s.x * iconScale, s.y * iconScale, 1.0f});
      }
    }
  }
}

}  // namespace ts::game
