#pragma once
// Ids with a generation for objects and components. A slot is reused only with a new generation,
// so an id kept past its target's death reads as none instead of reaching freed or reused memory.
#include <cstdint>
#include <vector>

namespace ts {

struct ItemId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live item
  constexpr bool operator==(const ItemId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class Tracked;

// The slot table of one engine: maps ids to live items.
class ItemTable {
 public:
  ItemId Add(Tracked* item);
  void Remove(ItemId id);  // frees the slot; later lookups of id give null
  Tracked* Find(ItemId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.item : nullptr;
  }

 private:
  struct Slot {
    Tracked* item = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

// Base of objects and components: an id and the dead-at-once flag of Destroy.
class Tracked {
 public:
  ItemId Id() const { return id_; }
  bool IsDestroyed() const { return destroyed_; }

 protected:
  Tracked() = default;
  ~Tracked() = default;

 private:
  friend class Engine;
  friend class ObjectStore;
  ItemId id_;
  bool destroyed_ = false;
};

}  // namespace ts
