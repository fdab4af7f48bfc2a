/*
 * Hands out handle slots, taking given-back ones first, then untouched ones of the newest chunk,
 * then a new chunk.
 */
#include "engine/scene/handle.hpp"

namespace wf {

ObjectId HandleTable::acquire(Object* object) {
  HandleSlot* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (fresh_ == end_) {
      size_t n = capacity_ < 256 ? 256 : capacity_;
      chunks_.push_back(std::make_unique<HandleSlot[]>(n));
      fresh_ = chunks_.back().get();
      end_ = fresh_ + n;
      capacity_ += n;
      free_.reserve(capacity_);  // so giving slots back never grows it
    }
    slot = fresh_++;
  }
  slot->object = object;
  return {slot, slot->generation};
}

void HandleTable::release(ObjectId id) {
  // A stale or empty id stops here, so a second release cannot put one slot on the free list
  // twice.
  if (!id.alive()) return;
  id.slot->object = nullptr;
  ++id.slot->generation;
  free_.push_back(id.slot);
}

HandleTable& HandleTable::unowned() {
  static HandleTable table;
  return table;
}

}  // namespace wf
