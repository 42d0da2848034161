#pragma once
// The dust a block raises where it lands: a small puff at its foot, wider and denser for a
// harder impact, that spreads and fades in a third of a second and is then destroyed (it leaves
// nothing behind in the scene). Needs the sprite "png/Stage/puff" and the tween module; without
// either, nothing shows.
namespace ts {
class GameObject;
}

namespace ts::game {

// strength: 0.2 (a soft touch) to 1 (a hard landing), as the landing sound's volume.
void RaiseLandingPuff(GameObject& block, float strength);

}  // namespace ts::game
