#pragma once
// A push away from its object's position, given once each time its object becomes active: an
// explosion's blast. Every dynamic body whose object is within `radius` (and, when `tags` is not
// empty, carries one of them) gains a speed straight away from the centre of `strength` units
// per second at the centre, falling off linearly to nothing at `radius`. The change is in speed,
// not momentum, so heavy and light blocks move alike. The body the object itself rides on (an
// ancestor's) is left alone.
#include <string>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts {

class RadialImpulse : public Component {
 public:
  float radius = 2.0f;
  float strength = 3.0f;
  std::vector<std::string> tags;

  static void Describe(TypeBuilder<RadialImpulse>& t);
  void OnActivated() override;

  // Pushes now; returns how many bodies it reached.
  int Apply();
};

}  // namespace ts
