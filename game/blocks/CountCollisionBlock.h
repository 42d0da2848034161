/*
 * Turns physics enter and leave callbacks into a list of touching objects, whose size tells
 * Predicate_and_Drop whether a drop is refused.
 */
#pragma once
// Counts the distinct blocks and balloons overlapping the preview's probe.
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts::game {

class CountCollisionBlock : public Component {
 public:
  int GetColCount() const { return static_cast<int>(colList.size()); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
  void OnContactBegin(const Collision& collision) override;
  void OnContactEnd(const Collision& collision) override;
  static void Describe(TypeBuilder<CountCollisionBlock>& t);

 private:
  static bool PassesTagTest(const GameObject& o);
  void Enter(GameObject& o);
  void Leave(GameObject& o);

  // Holds an object at most once; Enter and Leave are the only writers.
  std::vector<Ref<GameObject>> colList;
};

}  // namespace ts::game
