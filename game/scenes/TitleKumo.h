#pragma once
// A title cloud: after delayTime seconds it swings from side to side about where it started,
// x units each way, once every 6 seconds, first towards negative x when x is positive. Its y is
// left to whatever else moves it.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts::game {

class TitleKumo : public Component {
 public:
  static constexpr float DEGREES_PER_SECOND = 60.0f;

  float x = 0.0f;          // swing amplitude, local units
  float delayTime = 1.5f;  // seconds before the swing starts

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<TitleKumo>& t);

 private:
  void LoopMove();

  Vec3 defaultPos;    // the local position when first active
  float time = 0.0f;  // seconds since the first frame
};

}  // namespace ts::game
