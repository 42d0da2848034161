/*
 * Turns each contact begin into an undelayed PlaySE call.
 */
#include "game/blocks/Balloon.h"

#include "game/audio/AudioManager.h"

namespace ts::game {

void Balloon::OnContactBegin(const Collision&) {
  AudioManager::instance()->PlaySE("BALLOON_SE", 0);
}

}  // namespace ts::game
