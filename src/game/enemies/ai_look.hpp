#pragma once
// Look-and-shoot for things that do not fly, a turret for one: it turns its object
// toward the nearest object carrying one of its target tags, fires its own weapon rack
// when lined up, and searches afresh every 3 seconds.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class WeaponController;

class AILook : public Component {
 public:
  /// Tags of the objects to shoot at, searched in list order.
  TagNames targetTags{"Enemy"};

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

 private:
  void Search();

  int weaponIndex = 0;
  Ref<Object> target;
  Ref<WeaponController> weapons;
  float targetTime = 0;
  TagIdList targetTagIds_;
};

}  // namespace wf
