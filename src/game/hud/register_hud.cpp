/*
 * Adds the HUD's component types to the registry it is given, one call per type.
 */
#include "hud/register_hud.hpp"

#include "engine/data/registry.hpp"
#include "hud/attitude_cues.hpp"
#include "hud/damage_flash.hpp"
#include "hud/ground_warning.hpp"
#include "hud/hit_confirm.hpp"
#include "hud/hud_scaler.hpp"
#include "hud/indicator.hpp"
#include "hud/modern_indicator.hpp"
#include "hud/radar_system.hpp"
#include "hud/waypoints.hpp"

namespace wf {

void registerHudComponents(ComponentRegistry& registry) {
  registry.add<Indicator>();
  // Registered beside its base class, not instead of it: its describe replaces the inherited name,
  // so the two are told apart by name.
  registry.add<ModernIndicator>();
  registry.add<RadarSystem>();
  registry.add<WaypointIndicator>();
  registry.add<WaypointTarget>();
  registry.add<HitReporter>();
  registry.add<HitConfirm>();
  registry.add<DamageFlash>();
  registry.add<GroundWarning>();
  registry.add<HudScaler>();
  registry.add<AttitudeCues>();
}

}  // namespace wf
