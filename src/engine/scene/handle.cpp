#include "engine/scene/handle.hpp"

namespace wf {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
  static std::vector<Slot> s(1);  // slot 0 stays empty: index 0 means none
  return s;
}

std::vector<uint32_t>& ObjectTable::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

ObjectId ObjectTable::acquire(Object* object) {
  auto& s = slots();
  auto& f = freeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[index].object = object;
  return {index, s[index].generation};
}

void ObjectTable::release(ObjectId id) {
  if (!alive(id)) return;
  auto& slot = slots()[id.index];
  slot.object = nullptr;
  ++slot.generation;
  freeList().push_back(id.index);
}

}  // namespace wf
