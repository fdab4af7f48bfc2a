#pragma once
// What happens when an aircraft dies, beyond its wreck: handlers of "OnDead" on the
// dead object itself. EnemyDead keeps the level and battle counters and pays the
// player's reward; PlayerDead loses the battle and opens the failure screen.
#include "combat/damage_info.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class FlightOnDead : public Component {
 public:
  static void describe(TypeBuilder& t);

  /// The receiver of "OnDead"; the argument is the killer (may be none or destroyed).
  virtual void OnDead(const Ref<Object>& killer) { (void)killer; }
};

class EnemyDead : public FlightOnDead {
 public:
  static void describe(TypeBuilder& t);

  void OnDead(const Ref<Object>& killer) override;

 private:
  int reward = 100;
};

class PlayerDead : public FlightOnDead {
 public:
  static void describe(TypeBuilder& t);

  void OnDead(const Ref<Object>& killer) override;
};

}  // namespace wf
