#pragma once
// The base of the death handlers: components on a dead object that react to its "OnDead".
// The handlers that keep the battle's books (EnemyDead, PlayerDead) derive from it in
// the mission (mission/death_handlers.hpp).
#include "combat/damage_info.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class FlightOnDead : public Component {
 public:
  static void describe(TypeBuilder& t);

  /// The receiver of "OnDead"; the argument is the killer (may be none or destroyed).
  virtual void OnDead(const Ref<Object>& killer) { (void)killer; }
};

}  // namespace wf
