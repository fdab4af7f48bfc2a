#pragma once
// The damage data a projectile carries, handed over at launch: who fired, how much one
// damage message removes, and the effect left where it detonates.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

class DamageBase : public Component {
 public:
  /// Effect (explosion, spark) copied where the projectile detonates.
  Ref<Object> effectTemplate;
  float effectLifetime = 3.0f;
  /// The aircraft that fired; every damage message carries it.
  Ref<Object> owner;
  int damage = 20;
  /// Set at launch to the launcher's list; carried, no damage rule filters by it.
  TagNames targetTags{"Enemy"};

  /// Derived types call this first, then name themselves.
  static void describe(TypeBuilder& t);
};

}  // namespace wf
