/*
 * Looks up the flare button and the player's jet afresh on each update, so no pointer outlives a
 * scene load, and presses only after every check passes.
 */
#include "mission/autopilot_flares.hpp"

#include "combat/game_tags.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "threats/countermeasures.hpp"
#include "threats/flare_button.hpp"
#include "threats/threat_warning.hpp"

namespace wf {

void AutopilotFlares::describe(TypeBuilder& t) {
  t.name("AutopilotFlares");
  t.stage(Stage::Observer);
  t.field("releaseRange", &AutopilotFlares::releaseRange);
  t.state("presses", &AutopilotFlares::presses);
}

void AutopilotFlares::update() {
  auto* button = world().findObjectOfType<FlareButton>();
  if (!button) return;
  const ThreatWarning* warning = nullptr;
  const Countermeasures* flares = nullptr;
  world().forEachWithTag(kPlayerTag, [&](Object& jet) {
    // Once a jet with a ThreatWarning is found the rest are passed over, so both pointers come
    // from the same jet.
    if (warning || jet.destroyPending()) return;
    warning = jet.getComponent<ThreatWarning>();
    flares = jet.getComponent<Countermeasures>();
  });
  if (!warning || !flares || warning->incomingMissiles() == 0) return;
  // The bound is inclusive: with the default 420, a missile at 420 gets a press and one at 421
  // waits.
  if (warning->nearestMissile() > releaseRange || !flares->ready()) return;
  button->Release();
  presses += 1;
}

}  // namespace wf
