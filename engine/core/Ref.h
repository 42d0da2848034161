#pragma once
// A reference to an object or component that reads as none once its target is destroyed.
#include "engine/core/ItemId.h"

namespace ts {

const ItemTable* CurrentItemTable();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id_(target ? target->Id() : ItemId{}) {}  // NOLINT: implicit by design
  Ref(T& target) : id_(target.Id()) {}                       // NOLINT

  // The live target, or null when it was never set or has been destroyed.
  T* Get() const {
    if (!id_) return nullptr;
    const ItemTable* table = CurrentItemTable();
    if (!table) return nullptr;
    Tracked* item = table->Find(id_);
    if (!item || item->IsDestroyed()) return nullptr;
    return static_cast<T*>(item);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  ItemId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ItemId id_;
};

}  // namespace ts
