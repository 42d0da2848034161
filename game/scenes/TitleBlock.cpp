/*
 * Adds each frame's time to Timer, turns the total into a picture index that wraps round the list,
 * and hands that picture to the renderer OnStart looked up. The wobble runs apart from this, as a
 * tween OnStart starts once.
 */
#include "game/scenes/TitleBlock.h"

#include <cmath>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace ts::game {

void TitleBlock::Describe(TypeBuilder<TitleBlock>& t) {
  t.Field("waitTime", &TitleBlock::waitTime,
          [](float v) {
            return v > 0.0f ? std::string() : std::string("seconds per picture must be above 0");
          })
      .Field("UnbalanceSprite", &TitleBlock::UnbalanceSprite)
      .State("Timer", &TitleBlock::Timer);
}

int TitleBlock::PictureIndex(float timer, float waitTime, int count) {
  if (count <= 0) return 0;
  // Written as a negation so that a NaN waitTime also ends here.
  if (!(waitTime > 0.0f)) return 0;  // no time per picture: the first one stays
  // With 3 pictures of 0.5 s, a timer of 2.6 leaves r = 1.1, and 1.1 / 0.5 = 2.2 gives index 2.
  const float r = std::fmod(timer, waitTime * static_cast<float>(count));
  const int index = static_cast<int>(std::floor(r / waitTime));
  return index < 0 ? 0 : index >= count ? count - 1 : index;
}

void TitleBlock::OnStart() {
  _spriteRenderer = Object().GetComponent<SpriteRenderer>();
  Tweens::Of(GetEngine())
      .ShakeLocalPosition(Object(), {SHAKE_AMPLITUDE, SHAKE_AMPLITUDE}, SHAKE_TIME);
}

void TitleBlock::OnFrame() {
  Excute_Unbalance();
}

void TitleBlock::Excute_Unbalance() {
  if (UnbalanceSprite.empty()) return;
  Timer += GetEngine().DeltaTime();
  const int index = PictureIndex(Timer, waitTime, static_cast<int>(UnbalanceSprite.size()));
  if (_spriteRenderer) _spriteRenderer->SetSprite(UnbalanceSprite[static_cast<std::size_t>(index)]);
}

}  // namespace ts::game
