#pragma once
// The pilot's logbook of one battle. It hears every shot and blow of the fight (as the
// scene's CombatWitness), keeps the player's figures (flight time, shots and hits, kills
// by weapon and by enemy kind, what brought the jet down) and, at each end of the battle
// (as the scene's BattleRecord), adds what changed to the battle screens' store writes:
// the statistics, and for a win the level's medal and best time. It sits beside the
// battle screens and changes nothing of the battle.
#include <map>
#include <string>

#include "combat/combat_witness.hpp"
#include "engine/scene/object.hpp"
#include "logbook/medals.hpp"
#include "mission/battle_record.hpp"

namespace wf {

class MedalCard;

class BattleTally : public Component, public CombatWitness, public BattleRecord {
 public:
  /// The card copied onto the completion screen: the medal, the time, the next medal.
  Ref<Object> medalCardTemplate;
  /// The toast copied over the scene when an achievement is earned.
  Ref<Object> toastTemplate;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

  void projectileFired(const Object& shooter, const Object& projectile) override;
  void damageTaken(const Object& target, const DamageInfo& info, bool lethal) override;
  void battleEnded(BattleOutcome outcome, StoreWrites& writes) override;

  /// The figures of the win, as the completion card shows them (valid after a win).
  const WinResult& lastWin() const { return win_; }
  Medal lastMedal() const { return medal_; }
  /// The player's kills in this battle so far.
  int kills() const { return kills_; }

 private:
  void add(const std::string& key, int amount) { pending_[key] += amount; }
  void recordWin(StoreWrites& writes);
  void showCard(const MedalRules* rules, double bestSeconds, bool newBest);

  /// Store changes not yet written, as amounts to add.
  std::map<std::string, int> pending_;
  double startTime_ = 0;
  double lastEnemyDown_ = 0;
  double flightSeconds_ = 0;  // not yet written, with its fraction
  int level_ = -1;            // -1 outside the campaign
  int jet_ = 0;
  int kills_ = 0;
  int lifeKills_ = 0, bestLifeKills_ = 0;  // kills since the jet was last lost
  bool playerHit_ = false;
  /// The player's jet whose flares were counted last, and how many missiles they had
  /// decoyed then (a revived jet starts its own count).
  Ref<Object> flareJet_;
  int flareDecoysSeen_ = 0;
  int roundsFired_ = 0, roundsHit_ = 0, missilesFired_ = 0, missilesHit_ = 0;
  /// The projectile whose hit was counted last: a blast reaching several colliders is one hit.
  Ref<Object> lastHitSource_;
  BattleOutcome counted_ = BattleOutcome::Left;
  bool ended_ = false;  // the battle is counted in Battles (as counted_)
  bool winRecorded_ = false;
  WinResult win_;
  Medal medal_ = Medal::None;
};

}  // namespace wf
