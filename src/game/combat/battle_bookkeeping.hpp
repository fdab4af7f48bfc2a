#pragma once
// What combat reports to the battle it is fought in. The mission keeps the battle's
// books (its GameManager implements this); combat finds the scene's single component
// implementing it, so combat never needs the mission's headers.

namespace wf {

class BattleBookkeeping {
 public:
  virtual ~BattleBookkeeping() = default;
  /// An "Enemy" died: one enemy fewer left to destroy. Returns how many are left now
  /// (it may go below 0).
  virtual int lowerEnemiesLeft() = 0;
};

}  // namespace wf
