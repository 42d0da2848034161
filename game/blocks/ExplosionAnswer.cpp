/*
 * Triggers sound, camera shake and vibration in a single call, so callers need only the engine.
 */
#include "game/blocks/ExplosionAnswer.h"

#include "game/audio/AudioManager.h"
#include "game/core/Buzz.h"
#include "game/core/CameraShake.h"

namespace ts::game {

void AnswerExplosion(Engine& engine) {
  AudioManager::instance()->PlaySE("EXPLOSION1_SE", 0);
  ShakeCamera(engine, {0.08f, 0.08f}, 0.25f);
  Buzz(engine, 120, 1.0f);
}

}  // namespace ts::game
