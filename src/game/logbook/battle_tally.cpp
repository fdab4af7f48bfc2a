/*
 * Gathers the player's figures during a battle and turns them into store writes when it ends.
 * Shots and blows come in through projectileFired and damageTaken, flight time and flare decoys
 * through update; lasting statistics collect as amounts in pending_, while counters such as
 * roundsFired_ serve the accuracy of the win. battleEnded settles the outcome, lets recordWin
 * judge a win, adds pending_ to the stored totals and checks the achievements last, on top of
 * those writes. It can run more than once in a battle, so ended_, counted_ and winRecorded_
 * prevent counting twice.
 */
#include "logbook/battle_tally.hpp"

#include <cmath>

#include "combat/damage_manager.hpp"
#include "combat/game_tags.hpp"
#include "combat/mover_missile.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/player_controller.hpp"
#include "logbook/achievements.hpp"
#include "logbook/enemy_kind.hpp"
#include "logbook/logbook_keys.hpp"
#include "logbook/medal_card.hpp"
#include "mission/game_manager.hpp"
#include "mission/progress.hpp"
#include "mission/ui_manager.hpp"
#include "threats/countermeasures.hpp"

namespace wf {

void BattleTally::describe(TypeBuilder& t) {
  t.name("BattleTally");
  t.stage(Stage::Battle);
  t.field("medalCardTemplate", &BattleTally::medalCardTemplate);
  t.field("toastTemplate", &BattleTally::toastTemplate);
  t.state("flightSeconds", &BattleTally::flightSeconds_);
  t.state("roundsFired", &BattleTally::roundsFired_);
  t.state("roundsHit", &BattleTally::roundsHit_);
  t.state("missilesFired", &BattleTally::missilesFired_);
  t.state("missilesHit", &BattleTally::missilesHit_);
  t.onePerObject();
}

namespace {

enum class Weapon { Gun, Missile, Rocket, None };

/// What fired `projectile`: a seeking missile, a rocket (a missile that does not seek)
/// or the gun's round; none for a blow without a projectile.
Weapon weaponOf(const Object* projectile) {
  if (!projectile) return Weapon::None;
  if (const auto* missile = projectile->getComponent<MoverMissile>())
    return missile->seeker ? Weapon::Missile : Weapon::Rocket;
  // Whatever has no MoverMissile counts as a gun round.
  return Weapon::Gun;
}

bool isPlayer(const Object* o) { return o && o->compareTag(kPlayerTag); }

}  // namespace

void BattleTally::start() {
  // Equal times mean that no enemy has gone down yet; recordWin relies on that.
  startTime_ = lastEnemyDown_ = engine().time().now();
  if (const auto* battle = world().findObjectOfType<GameManager>()) {
    level_ = battle->currentLevel;
    jet_ = battle->currentJet;
  } else {
    // Without a GameManager level_ stays -1, which makes recordWin return at once; the jet comes
    // from the store, a negative one taken as 0.
    jet_ = std::max(0, engine().prefs().getInt(progress::kCurrentPlane, 0));
  }
}

void BattleTally::update() {
  // The clock runs while the player's jet flies: not after the win, not while dead.
  if (ended_ && counted_ == BattleOutcome::Won) return;
  // A lost battle still gets here, since a revival may fly on.
  const auto* controls = world().findObjectOfType<PlayerController>();
  if (!controls) return;
  flightSeconds_ += engine().time().deltaTime();
  // Missiles the player's flares drew off.
  if (const auto* flares = controls->object().getComponent<Countermeasures>()) {
    if (flareJet_.get() != &controls->object()) {
      flareJet_ = controls->object().ref();
      flareDecoysSeen_ = 0;
    }
    // missilesDecoyed is a running count, so only its growth is added: 2 seen and 5 now adds 3.
    if (const int decoyed = flares->missilesDecoyed(); decoyed > flareDecoysSeen_) {
      add(logbook::kFlareDodges, decoyed - flareDecoysSeen_);
      flareDecoysSeen_ = decoyed;
    }
  }
}

void BattleTally::projectileFired(const Object& shooter, const Object& projectile) {
  if (!isPlayer(&shooter)) return;
  if (weaponOf(&projectile) == Weapon::Gun) {
    roundsFired_ += 1;
    add(logbook::kRoundsFired, 1);
  } else {
    missilesFired_ += 1;
    add(logbook::kMissilesFired, 1);
  }
}

void BattleTally::damageTaken(const Object& target, const DamageInfo& info, bool lethal) {
  const Object* source = info.source.get();
  const Weapon weapon = weaponOf(source);
  if (target.compareTag(kEnemyTag)) {
    // Taken for each enemy lost, whoever brought it down, because the time of a win ends here; so
    // it stands before the check of the owner.
    if (lethal) lastEnemyDown_ = engine().time().now();
    if (!isPlayer(info.owner.get())) return;
    // A blow without a projectile or damage is no hit, though it can still be a kill below.
    if (source && info.damage > 0 && source != lastHitSource_.get()) {
      lastHitSource_ = info.source;
      const bool round = weapon == Weapon::Gun;
      (round ? roundsHit_ : missilesHit_) += 1;
      add(round ? logbook::kRoundsHit : logbook::kMissilesHit, 1);
    }
    if (!lethal) return;
    kills_ += 1;
    // The best outlives the jet: 4 kills, a loss, then 2 more leave lifeKills_ at 2 and
    // bestLifeKills_ at 4.
    bestLifeKills_ = std::max(bestLifeKills_, ++lifeKills_);
    add(logbook::kKills, 1);
    switch (weapon) {
      case Weapon::Gun:
        add(logbook::kKillsGun, 1);
        break;
      case Weapon::Missile:
        add(logbook::kKillsMissile, 1);
        break;
      case Weapon::Rocket:
        add(logbook::kKillsRocket, 1);
        break;
      case Weapon::None:
        add(logbook::kKillsOther, 1);
        break;
    }
    if (const auto* kind = target.getComponent<EnemyKind>(); kind && !kind->kind.empty())
      add(logbook::killsOfKindKey(kind->kind), 1);
  } else if (isPlayer(&target)) {
    // Stays set through a revival, so one damaging blow costs the flawless win.
    if (info.damage > 0) playerHit_ = true;
    if (!lethal) return;
    lifeKills_ = 0;
    add(weapon == Weapon::None  ? logbook::kDeathsGround
        : weapon == Weapon::Gun ? logbook::kDeathsGun
                                : logbook::kDeathsMissile,
        1);
  }
}

void BattleTally::battleEnded(BattleOutcome outcome, StoreWrites& writes) {
  // A battle is counted once, as won, lost or left; a revival that goes on to win moves
  // it from lost to won.
  if (!ended_ && outcome != BattleOutcome::Left) {
    add(logbook::kBattles, 1);
    add(outcome == BattleOutcome::Won ? logbook::kWon : logbook::kLost, 1);
    ended_ = true;
    counted_ = outcome;
  } else if (!ended_) {
    add(logbook::kBattles, 1);
    add(logbook::kLeft, 1);
    ended_ = true;
    counted_ = outcome;
  } else if (outcome == BattleOutcome::Won && counted_ == BattleOutcome::Lost) {
    // The first end already wrote the loss, so the -1 takes it back: lost and then won gives one
    // battle, Lost 1 - 1 = 0 and Won 1.
    add(logbook::kLost, -1);
    add(logbook::kWon, 1);
    add(logbook::kRevivalWins, 1);
    counted_ = outcome;
  }
  if (outcome == BattleOutcome::Won && !winRecorded_) {
    winRecorded_ = true;
    recordWin(writes);
  }

  // Only whole seconds are written and the fraction waits for the next end: 95.7 adds 95 and keeps
  // 0.7. This must come before pending_ is written out.
  const int whole = static_cast<int>(std::floor(flightSeconds_));
  if (whole > 0) {
    add(logbook::kFlightSeconds, whole);
    add(logbook::jetSecondsKey(jet_), whole);
    flightSeconds_ -= whole;
  }
  PrefStore& prefs = engine().prefs();
  // Writes are totals, not amounts, so those of one end must be in the store before the next end
  // reads it. Clearing pending_ afterwards keeps the same amounts from being added again.
  for (const auto& [key, amount] : pending_)
    if (amount != 0) writes.emplace_back(key, prefs.getInt(key, 0) + amount);
  pending_.clear();
  if (bestLifeKills_ > prefs.getInt(logbook::kBestLifeKills, 0))
    writes.emplace_back(logbook::kBestLifeKills, bestLifeKills_);
  achievements::announce(world(), toastTemplate.get(),
                         achievements::earn(prefs, writes, achievements::jetCount(world())));
}

void BattleTally::recordWin(StoreWrites& writes) {
  if (level_ < 0) return;
  const double now = engine().time().now();
  // The win is timed to the last enemy lost or, if none went down, to now. Unlike flightSeconds_,
  // it includes time without a jet.
  win_.seconds = (lastEnemyDown_ > startTime_ ? lastEnemyDown_ : now) - startTime_;
  if (const auto* controls = world().findObjectOfType<PlayerController>())
    if (const auto* hp = controls->object().getComponent<DamageManager>()) win_.hitPoints = std::max(0, hp->hitPoints);
  const int fired = roundsFired_ + missilesFired_;
  // Whole percent, rounded down: 2 hits of 3 give 66. No shots give 0 instead of a division by
  // zero.
  win_.accuracy = fired > 0 ? (roundsHit_ + missilesHit_) * 100 / fired : 0;
  PrefStore& store = engine().prefs();
  constexpr int kShotsForAccuracy = 20;  // so that one lucky missile is no sharpshooting
  if (fired >= kShotsForAccuracy && win_.accuracy > store.getInt(logbook::kBestWinAccuracy, 0))
    writes.emplace_back(logbook::kBestWinAccuracy, win_.accuracy);
  if (!playerHit_) writes.emplace_back(logbook::kFlawlessWins, store.getInt(logbook::kFlawlessWins, 0) + 1);

  const MedalRules* rules = nullptr;
  if (const auto* battle = world().findObjectOfType<GameManager>())
    if (level_ < static_cast<int>(battle->levels.size()))
      if (const Object* level = battle->levels[static_cast<size_t>(level_)].get())
        rules = level->getComponent<MedalRules>();
  medal_ = rules ? rules->medalFor(win_) : Medal::None;

  PrefStore& prefs = engine().prefs();
  const std::string medalKey = logbook::medalKey(level_), bestKey = logbook::bestTimeKey(level_);
  if (static_cast<int>(medal_) > prefs.getInt(medalKey, 0)) writes.emplace_back(medalKey, static_cast<int>(medal_));
  // At least 1, because a stored 0 reads as no time yet.
  const int ms = std::max(1, static_cast<int>(std::lround(win_.seconds * 1000.0)));
  const int oldBest = prefs.getInt(bestKey, 0);
  const bool newBest = oldBest <= 0 || ms < oldBest;
  if (newBest) writes.emplace_back(bestKey, ms);
  showCard(rules, (newBest ? ms : oldBest) / 1000.0, newBest);
}

void BattleTally::showCard(const MedalRules* rules, double bestSeconds, bool newBest) {
  const Object* card = medalCardTemplate.get();
  const auto* ui = world().findObjectOfType<UIManager>();
  Object* screen = ui ? ui->levelCompletePanel.get() : nullptr;
  if (!card || !screen) return;
  // Made only when a level is won, so a battle in progress carries nothing extra.
  Object* copy = world().instantiate(*card, screen->position(), screen->rotation(), screen);
  if (auto* shown = copy ? copy->getComponent<MedalCard>() : nullptr) {
    // The new medal is still only in the writes, so the store may be behind: silver (2) won over a
    // stored bronze (1) gives 2, and the card asks for what follows silver.
    const PrefStore& prefs = engine().prefs();
    const Medal best =
        static_cast<Medal>(std::max(static_cast<int>(medal_), prefs.getInt(logbook::medalKey(level_), 0)));
    shown->Show(medal_, win_, bestSeconds, newBest, rules ? rules->nextMedalText(best) : "");
  }
}

}  // namespace wf
