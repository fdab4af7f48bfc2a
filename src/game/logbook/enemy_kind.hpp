#pragma once
// Which kind of enemy an object is, for the pilot's kills by enemy type ("trainer",
// "fighter", "interceptor", "heavy", "turret"). Data only; set on the enemy templates.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class EnemyKind : public Component {
 public:
  std::string kind;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
