#pragma once
// Extra jets for measuring what many aircraft cost to draw (the window's --stress-jets),
// and the count of enemy jets its frame-rate report gives.
namespace wf {

class World;

/// Copies of one jet spread ahead of it: the first child of "Jets", else the first enemy
/// jet, else the player's.
void addStressJets(World& world, int count);
/// Live enemy jets (objects tagged "Enemy" that fly).
int enemyJets(World& world);

}  // namespace wf
