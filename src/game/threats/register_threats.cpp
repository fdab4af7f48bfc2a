/*
 * Enters the threat components in the registry it is given, one add call per type. It keeps no
 * state of its own.
 */
#include "threats/register_threats.hpp"

#include "engine/data/registry.hpp"
#include "threats/countermeasures.hpp"
#include "threats/difficulty_choice.hpp"
#include "threats/difficulty_director.hpp"
#include "threats/evasive_pilot.hpp"
#include "threats/flare_button.hpp"
#include "threats/flare_decoy.hpp"
#include "threats/hangar_flares.hpp"
#include "threats/lead_pipper.hpp"
#include "threats/missile_carrier.hpp"
#include "threats/missile_threat.hpp"
#include "threats/seeker_tone.hpp"
#include "threats/threat_warning.hpp"

namespace wf {

// A type is entered here only through its own add line, so a new component needs both its header
// included above and a line in this list.
void registerThreatComponents(ComponentRegistry& registry) {
  registry.add<DifficultyDirector>();
  registry.add<DifficultyChoice>();
  registry.add<MissileThreat>();
  registry.add<ThreatWarning>();
  registry.add<SeekerTone>();
  registry.add<LeadPipper>();
  registry.add<MissileCarrier>();
  registry.add<Countermeasures>();
  registry.add<FlareDecoy>();
  registry.add<FlareButton>();
  registry.add<EvasivePilot>();
  registry.add<HangarFlares>();
}

}  // namespace wf
