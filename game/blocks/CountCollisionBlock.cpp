/*
 * Keeps a list of the distinct objects tagged Block or Balloon that touch this object. Trigger and
 * contact callbacks feed the same Enter and Leave, so the count works the same for both kinds of
 * report. The drop preview reads the size of the list and refuses a drop while it is above zero.
 */
#include "game/blocks/CountCollisionBlock.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace ts::game {

void CountCollisionBlock::Describe(TypeBuilder<CountCollisionBlock>& t) {
  t.StateFn("colCount", [](const CountCollisionBlock& c) { return c.GetColCount(); });
}

bool CountCollisionBlock::PassesTagTest(const GameObject& o) {
  return o.CompareTag("Block") || o.CompareTag("Balloon");
}

void CountCollisionBlock::Enter(GameObject& o) {
  if (!PassesTagTest(o)) return;
  // An object can enter through several colliders; the search keeps it to one entry.
  if (std::find(colList.begin(), colList.end(), Ref<GameObject>(o)) == colList.end())
    colList.push_back(o);
}

void CountCollisionBlock::Leave(GameObject& o) {
  // One leaving collider removes its object, even while another of its colliders still overlaps.
  if (!PassesTagTest(o)) return;
  auto it = std::find(colList.begin(), colList.end(), Ref<GameObject>(o));
  if (it != colList.end()) colList.erase(it);
}

void CountCollisionBlock::OnTriggerEnter(Collider& other) {
  Enter(other.Object());
}
void CountCollisionBlock::OnTriggerLeave(Collider& other) {
  Leave(other.Object());
}
void CountCollisionBlock::OnContactBegin(const Collision& c) {
  if (c.otherObject) Enter(*c.otherObject);
}
void CountCollisionBlock::OnContactEnd(const Collision& c) {
  if (c.otherObject) Leave(*c.otherObject);
}

}  // namespace ts::game
