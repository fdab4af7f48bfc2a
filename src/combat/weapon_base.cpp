/*
 * Interns a weapon's target tag names, reusing the cached ids until the name list differs.
 */
#include "combat/weapon_base.hpp"

namespace wf {

const std::vector<TagId>& WeaponBase::targetTagIds() {
  if (cachedTagNames_ != targetTags) {
    cachedTagNames_ = targetTags;
    cachedTagIds_.clear();
    for (const auto& name : targetTags) cachedTagIds_.push_back(internTag(name));
  }
  return cachedTagIds_;
}

}  // namespace wf
