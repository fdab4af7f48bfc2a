/*
 * Maps component names to their shared type descriptions, holding pointers only, since typeInfo
 * keeps each description for the whole program.
 */
#pragma once
// Component types by the names data files use.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/type_info.hpp"

namespace wf {

class ComponentRegistry {
 public:
  template <class T>
  void add() {
    const TypeInfo& info = typeInfo<T>();
    // Adding another type under the same name replaces the earlier entry.
    types_[info.name] = &info;
  }
  const TypeInfo* find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }
  const std::map<std::string, const TypeInfo*>& all() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*> types_;
};

}  // namespace wf
