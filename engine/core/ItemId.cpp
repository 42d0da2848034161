#include "engine/core/ItemId.h"

namespace ts {

ItemId ItemTable::Add(Tracked* item) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.item = item;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  return {index, s.generation};
}

void ItemTable::Remove(ItemId id) {
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  Slot& s = slots_[id.index];
  s.item = nullptr;
  ++s.generation;  // invalidates every id still held
  if (s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
}

}  // namespace ts
