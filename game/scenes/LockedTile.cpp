/*
 * Answers each knock with a sound but starts a shake only when the previous one has run its time,
 * which the stored end time tells.
 */
#include "game/scenes/LockedTile.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"

namespace ts::game {

void LockedTile::Describe(TypeBuilder<LockedTile>& t) {
  t.Field("tile", &LockedTile::tile)
      .Field("amplitude", &LockedTile::amplitude)
      .Field("duration", &LockedTile::duration)
      .Operation("Knock", &LockedTile::Knock);
}

void LockedTile::Knock() {
  AudioManager::instance()->PlaySENow("LOCKED_SE", 1.0f);
  Engine& engine = GetEngine();
  // The own object stands in only when no tile is set; a tile that is set but yields null gets no
  // shake.
  GameObject* target = tile.Id() ? tile.Get() : &Object();
  Tweens* tweens = engine.Module<Tweens>();
  const double now = engine.Time();
  if (!target || !tweens || now < shakingUntil) return;
  shakingUntil = now + duration;
  tweens->ShakeLocalPosition(*target, amplitude, duration, false);
}

}  // namespace ts::game
