/*
 * Records the missile's position at start, and reads its target from the MoverMissile beside it at
 * each call, so a change of target shows at once.
 */
#include "threats/missile_threat.hpp"

#include "combat/mover_missile.hpp"
#include "engine/data/type_builder.hpp"

namespace wf {

void MissileThreat::describe(TypeBuilder& t) {
  t.name("MissileThreat");
  t.state("launchPoint", &MissileThreat::launchPoint_);
}

void MissileThreat::start() { launchPoint_ = object().position(); }

Object* MissileThreat::target() const {
  const MoverMissile* m = getComponent<MoverMissile>();
  return m ? m->target.get() : nullptr;
}

}  // namespace wf
