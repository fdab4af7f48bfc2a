#include "engine/scene/handle.hpp"

namespace wf {

ObjectId HandleTable::acquire(Object* object) {
  HandleSlot* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = &slots_.emplace_back();
  }
  slot->object = object;
  return {slot, slot->generation};
}

void HandleTable::release(ObjectId id) {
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
