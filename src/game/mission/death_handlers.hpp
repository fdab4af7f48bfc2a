#pragma once
// What happens when an aircraft dies, beyond its wreck: handlers of "OnDead" on the
// dead object itself. EnemyDead keeps the level and battle counters and pays the
// player's reward; PlayerDead loses the battle and opens the failure screen.
#include "combat/flight_on_dead.hpp"

namespace wf {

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
