#pragma once
// The tags the game's code reads, each interned once for the whole game.
#include "engine/scene/tag.hpp"

namespace wf {

/// The player's jet.
inline const TagId kPlayerTag = internTag("Player");
/// Enemy jets and turrets: their deaths are counted, and weapons aim at them by default.
inline const TagId kEnemyTag = internTag("Enemy");
/// Effects (flashes, sparks, debris), which projectiles pass through.
inline const TagId kParticleTag = internTag("Particle");

}  // namespace wf
