#pragma once
// Tag names as the per-tag index wants them: interned ids, re-interned only when the
// names change, so the pilots' and spawners' per-frame searches do no string work
// beyond one comparison of the names.
#include <string>
#include <vector>

#include "engine/scene/tag.hpp"

namespace wf {

class TagIdList {
 public:
  const std::vector<TagId>& of(const std::vector<std::string>& names) {
    if (names != names_) {
      names_ = names;
      ids_.clear();
      for (const auto& n : names) ids_.push_back(internTag(n));
    }
    return ids_;
  }

 private:
  std::vector<std::string> names_;
  std::vector<TagId> ids_;
};

class TagIdCache {
 public:
  TagId of(const std::string& name) {
    if (!valid_ || name != name_) {
      name_ = name;
      id_ = internTag(name);
      valid_ = true;
    }
    return id_;
  }

 private:
  std::string name_;
  TagId id_ = kUntagged;
  bool valid_ = false;
};

}  // namespace wf
