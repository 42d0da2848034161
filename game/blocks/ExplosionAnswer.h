#pragma once
// What a bomb's explosion does to the player's senses, the same for both bombs: its sound, a
// short camera shake and a vibration of the device.
namespace ts {
class Engine;
}

namespace ts::game {

void AnswerExplosion(Engine& engine);

}  // namespace ts::game
