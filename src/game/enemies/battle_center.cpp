/*
 * Publishes the battle centre's one setting, the altitude floor switch, by name.
 */
#include "enemies/battle_center.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void BattleCenter::describe(TypeBuilder& t) {
  t.name("BattleCenter");
  t.field("useAltitudeFloor", &BattleCenter::useAltitudeFloor);
}

}  // namespace wf
