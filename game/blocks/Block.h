#pragma once
// An ordinary block: a calm face while it rests, its unbalanced faces in turn while it moves.
// The first touch after its drop sounds LAND_SE, louder for a harder impact, and a hard one
// also buzzes the device.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace ts {
class RigidBody;
class SpriteRenderer;
}  // namespace ts

namespace ts::game {

class Block : public Component {
 public:
  enum class STATE : std::int32_t { Normal = 0, Unbalance = 1 };

  Asset<Sprite> DefaultSprite;
  std::vector<Asset<Sprite>> UnbalanceSprite;

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Collision& collision) override;
  static void Describe(TypeBuilder<Block>& t);

  // The landing sound's volume for a meeting speed (world units a second): soft touches stay
  // audible, hard ones play at full volume.
  static float LandingVolume(float speed);
  // The landing's vibration in milliseconds for that speed, longer for a harder impact; 0 (none)
  // below a real fall's speed.
  static int LandingBuzzMs(float speed);

 private:
  void UpdateState();
  void Excute_Nomal();
  void Excute_Unbalance();
  void ShowSprite(const Asset<Sprite>& sprite);

  float waitTime = 1.0f;
  float Timer = 0.0f;  // seconds spent moving over the block's whole life
  STATE state = STATE::Normal;
  bool landed = false;
  RigidBody* _rigidbody2D = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::Block::STATE> {
  using S = ts::game::Block::STATE;
  static constexpr std::array<std::pair<S, const char*>, 2> items{
      {{S::Normal, "Normal"}, {S::Unbalance, "Unbalance"}}};
};
