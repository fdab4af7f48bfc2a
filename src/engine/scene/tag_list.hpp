#pragma once
// Tag names as the per-tag index wants them: interned ids, re-interned only when the
// names change, so the pilots' and spawners' per-frame searches do no string work
// beyond one comparison of the names.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/tag.hpp"

namespace wf {

class TagIdList {
 public:
  /// `names`: a list of strings (TagNames, std::vector<std::string>).
  template <class Names>
  const recycled::Vector<TagId>& of(const Names& names) {
    if (!std::equal(names.begin(), names.end(), names_.begin(), names_.end())) {
      names_.assign(names.begin(), names.end());
      ids_.clear();
      for (const auto& n : names) ids_.push_back(internTag(n));
    }
    return ids_;
  }

 private:
  TagNames names_;
  recycled::Vector<TagId> ids_;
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
