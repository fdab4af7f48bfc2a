#pragma once
// What happens when an aircraft dies, beyond its wreck: handlers of "OnDead" on the
// dead object itself. EnemyDead keeps the level and battle counters and pays the
// player's reward; PlayerDead loses the battle and opens the failure screen.
#include "combat/damage_info.hpp"
#include "engine/data/type_builder.hpp"

namespace wf {

class FlightOnDead : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("FlightOnDead");
    t.message(kOnDead, &FlightOnDead::OnDead);
  }

  /// The receiver of "OnDead"; the argument is the killer (may be none or destroyed).
  virtual void OnDead(const Ref<Object>& killer) { (void)killer; }
};

class EnemyDead : public FlightOnDead {
 public:
  template <class B>
  static void describe(B& t) {
    FlightOnDead::describe(t);
    t.name("EnemyDead");
    t.state("reward", &EnemyDead::reward);
  }

  void OnDead(const Ref<Object>& killer) override;

 private:
  int reward = 100;
};

class PlayerDead : public FlightOnDead {
 public:
  template <class B>
  static void describe(B& t) {
    FlightOnDead::describe(t);
    t.name("PlayerDead");
  }

  void OnDead(const Ref<Object>& killer) override;
};

}  // namespace wf
