#include "game/blocks/Block.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/blocks/LandingPuff.h"
#include "game/core/Buzz.h"

namespace ts::game {

void Block::Describe(TypeBuilder<Block>& t) {
  t.Field("DefaultSprite", &Block::DefaultSprite)
      .Field("UnbalanceSprite", &Block::UnbalanceSprite)
      .State("waitTime", &Block::waitTime)
      .State("Timer", &Block::Timer)
      .State("state", &Block::state)
      .State("landed", &Block::landed);
}

// Speed 4 gives 4 / 8 = 0.5, speed 1 gives 0.125 and is raised to 0.2, and speed 12 is cut to 1.
float Block::LandingVolume(float speed) {
  constexpr float kFullVolumeSpeed = 8.0f, kSoftest = 0.2f;
  return std::fmin(1.0f, std::fmax(kSoftest, speed / kFullVolumeSpeed));
}

// Only a real fall is felt: a block let go right on the pile, or nudged onto it, meets it slowly,
// and a buzz at every such touch would soon be switched off. The solutions' careful drops land at
// 2.2 units a second and more.
int Block::LandingBuzzMs(float speed) {
  constexpr float kSlowestFelt = 2.0f;
  if (!(speed >= kSlowestFelt)) return 0;
  return 15 + static_cast<int>(std::lround(25.0f * LandingVolume(speed)));
}

void Block::OnContactBegin(const Collision& collision) {
  if (landed) return;
  landed = true;
  const float strength = LandingVolume(collision.relativeVelocity.Length());
  AudioManager::instance()->PlaySENow("LAND_SE", strength);
  RaiseLandingPuff(Object(), strength);
  if (const int ms = LandingBuzzMs(collision.relativeVelocity.Length()))
    Buzz(GetEngine(), ms, strength);
}

void Block::OnStart() {
  _rigidbody2D = Object().GetComponent<RigidBody>();
  _spriteRenderer = Object().GetComponent<SpriteRenderer>();
}

void Block::OnFrame() {
  UpdateState();
  if (state == STATE::Normal) {
    Excute_Nomal();
  } else {
    Excute_Unbalance();
  }
}

// A block without a RigidBody counts as resting.
void Block::UpdateState() {
  // Any motion at all, however slight, counts: a resting body's velocity is exactly zero.
  const bool moving = _rigidbody2D && _rigidbody2D->Velocity().Length() != 0.0f;
  state = moving ? STATE::Unbalance : STATE::Normal;
}

void Block::Excute_Nomal() {
  ShowSprite(DefaultSprite);
}

void Block::ShowSprite(const Asset<Sprite>& sprite) {
  // Shown every frame; the renderer's asset (a path and a pointer) is only copied on a change.
  if (_spriteRenderer && !(_spriteRenderer->sprite == sprite)) _spriteRenderer->SetSprite(sprite);
}

void Block::Excute_Unbalance() {
  // Timer is not reset at rest, so the cycle resumes where it stopped.
  Timer += GetEngine().DeltaTime();
  if (!_spriteRenderer || UnbalanceSprite.empty()) return;
  const int n = static_cast<int>(UnbalanceSprite.size());
  // With three faces and a waitTime of 1, a Timer of 7.4 leaves r = 1.4 and picks index 1.
  const float r = std::fmod(Timer, waitTime * static_cast<float>(n));
  int index = static_cast<int>(std::floor(r / waitTime));
  if (index >= n) index = n - 1;  // rounding at the very end of a cycle
  if (index < 0) index = 0;
  ShowSprite(UnbalanceSprite[static_cast<std::size_t>(index)]);
}

}  // namespace ts::game
