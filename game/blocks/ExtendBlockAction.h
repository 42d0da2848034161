#pragma once
// The extending block: once two more blocks have been dropped after it, it grows upwards by
// Count segments of 0.4 units, pushing its head up at one unit a second while its screw handle
// turns, to one screw sound as long as the whole extension.
#include <cstdint>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts::game {

class ExtendBlockAction : public Component {
 public:
  std::int32_t Count = 1;
  Ref<GameObject> HeadObject;
  std::vector<Ref<GameObject>> Negis;
  Ref<GameObject> hundle;

  void OnStart() override;
  void OnPhysicsStep() override;
  static void Describe(TypeBuilder<ExtendBlockAction>& t);

 private:
  void RotateHundle();
  void Excute();
  Task extend(std::int32_t count);

  std::int32_t myIndex = 0;
  bool isExcute = false;
  bool isEnd = false;
  float rotateZ = 0.0f;
};

}  // namespace ts::game
