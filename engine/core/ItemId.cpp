#include "engine/core/ItemId.h"

#include <atomic>

namespace ts {
namespace {
// Generations come from one counter for the whole process, so an id can never name an item of
// another engine (tests run many engines one after another) or a later item of the same slot.
std::atomic<std::uint32_t> g_nextGeneration{0};

std::uint32_t NewGeneration() {
  std::uint32_t g = ++g_nextGeneration;
  if (g == 0) g = ++g_nextGeneration;
  return g;
}
}  // namespace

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
  s.generation = NewGeneration();
  return {index, s.generation};
}

void ItemTable::Remove(ItemId id) {
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  Slot& s = slots_[id.index];
  s.item = nullptr;
  s.generation = 0;  // invalidates every id still held
  free_.push_back(id.index);
}

}  // namespace ts
