#pragma once
// The first stage's hint: a hand over the play area shows how a block is dropped, over and
// over: it comes in, presses (a ring shows the touch), drags from From to To and lets go. It
// plays until the first drop; once the player touches the screen it fades out and stays away.
//
// The hand and the ring are UI images below this object (no press targets: the touches go on
// to the game); From and To are positions on the canvas, in its units (origin at the centre).
#include <cstdint>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts::game {

class DropHint : public Component {
 public:
  static constexpr float CYCLE_TIME = 2.6f;  // seconds of one showing
  static constexpr float FADE_TIME = 0.4f;   // seconds of the fade after a touch

  Ref<GameObject> Hand;  // authored
  Ref<GameObject> Ring;  // authored
  Vec2 From;             // authored: where the press is shown
  Vec2 To;               // authored: where the release is shown

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<DropHint>& t);

 private:
  // The look at `t` seconds into a showing, times `fade` (1 shown, 0 gone).
  void ShowAt(float t, float fade);
  static void SetAlpha(GameObject* object, float alpha);

  float timer = 0.0f;
  float fadeTimer = -1.0f;  // below 0: no fade started
};

}  // namespace ts::game
