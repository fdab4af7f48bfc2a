/*
 * Runs the skirmish as a survival run and records its result. StartSurvival sets a stored flag and
 * loads the arena, where onCreate reads the flag and update watches for the loss of the player's
 * jet. EndRun then stores the run once and starts ShowResult, which reports the rank and may open
 * a NameEntry; that entry calls back ConfirmName to replace the default name. rank_ and run_ carry
 * the result between these steps.
 */
#include "logbook/survival_mode.hpp"

#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "frontend/scene_routing.hpp"
#include "frontend/skirmish_manager.hpp"
#include "logbook/achievements.hpp"
#include "logbook/battle_tally.hpp"
#include "logbook/name_entry.hpp"

namespace wf {

void SurvivalMode::describe(TypeBuilder& t) {
  t.name("SurvivalMode");
  t.stage(Stage::Battle);
  t.field("skirmish", &SurvivalMode::skirmish);
  t.field("nameEntryTemplate", &SurvivalMode::nameEntryTemplate);
  t.field("resultHint", &SurvivalMode::resultHint);
  t.field("maxWaveSize", &SurvivalMode::maxWaveSize).range(1, 100);
  t.state("running", &SurvivalMode::on_);
  t.state("rank", &SurvivalMode::rank_);
  t.onePerObject();
}

void SurvivalButton::describe(TypeBuilder& t) {
  t.name("SurvivalButton");
  t.operation("StartSurvival", &SurvivalButton::StartSurvival);
}

void SurvivalMode::onCreate() {
  // The flag is read but not cleared, so reloading the arena flies another survival run;
  // SurvivalButton::onCreate clears it.
  on_ = engine().prefs().getInt(survival::kNextRunKey, 0) == 1;
  if (SkirmishManager* arena = skirmish.get(); arena && on_) arena->maxWaveSize = maxWaveSize;
}

void SurvivalMode::start() { start_ = engine().time().now(); }

void SurvivalMode::update() {
  if (!on_ || over_) return;
  const SkirmishManager* arena = skirmish.get();
  const Object* jet = arena ? arena->player.get() : nullptr;
  // A missing arena never ends the run, which is why EndRun may dereference skirmish unchecked. A
  // jet that is gone and one merely inactive both count as lost.
  if (arena && (!jet || !jet->activeInHierarchy())) EndRun();
}

void SurvivalMode::EndRun() {
  over_ = true;
  const SkirmishManager& arena = *skirmish.get();
  BattleTally* tally = world().findObjectOfType<BattleTally>();
  run_.wave = arena.currentWave();
  run_.kills = tally ? tally->kills() : 0;
  // Rounds to the nearest tenth: 73.46 seconds are stored as 735.
  run_.tenths = static_cast<int>(std::lround((engine().time().now() - start_) * 10));
  run_.score = arena.currentScore();
  // The run is stored under the default name at once, so it keeps its place even if no name is
  // confirmed.
  run_.name = survival::kDefaultName;
  StoreWrites writes;
  if (tally) tally->battleEnded(BattleOutcome::Lost, writes);
  PrefStore& prefs = engine().prefs();
  rank_ = survival::enter(prefs, run_, writes);
  // The record may earn what the battle's own writes did not.
  const auto earned = achievements::earn(prefs, writes, achievements::jetCount(world()));
  // The battle's statistics, the table and the achievements share one list of writes, stored here
  // in one go before anything is announced.
  storeTogether(prefs, writes);
  if (tally) achievements::announce(world(), tally->toastTemplate.get(), earned);
  startSequence(ShowResult());
}

Sequence SurvivalMode::ShowResult() {
  // Real time: the failure screen freezes the game when it comes up.
  const SkirmishManager* arena = skirmish.get();
  // Waits a tenth of a second longer than the arena's failure delay: 2.1 seconds when there is no
  // arena to ask.
  co_await realSeconds((arena ? arena->failureDelay : 2.0f) + 0.1f);
  if (Text* hint = resultHint.get())
    hint->setText(rank_ >= 0
                      ? "A record: number " + std::to_string(rank_ + 1) + " of " + std::to_string(survival::kTableSize)
                      : "Not in the top " + std::to_string(survival::kTableSize) + " this time.");
  const Object* entry = nameEntryTemplate.get();
  if (rank_ < 0 || !entry) co_return;
  if (Object* copy = world().instantiate(*entry, object().position(), object().rotation(), &object()))
    if (auto* names = copy->getComponent<NameEntry>()) names->Begin(rank_);
}

void SurvivalMode::ConfirmName(const std::string& name) {
  if (rank_ < 0) return;
  run_.name = survival::cleanName(name);
  StoreWrites writes;
  // Only the name is written again, at the rank found by EndRun, so the table must not have
  // changed order since.
  survival::rename(rank_, run_.name, writes);
  storeTogether(engine().prefs(), writes);
  if (Text* hint = resultHint.get()) hint->setText("Record number " + std::to_string(rank_ + 1) + ": " + run_.name);
}

void SurvivalButton::onCreate() {
  PrefStore& prefs = engine().prefs();
  if (prefs.getInt(survival::kNextRunKey, 0) != 0) prefs.setInt(survival::kNextRunKey, 0);
}

void SurvivalButton::StartSurvival() {
  // The flag has to be set before the load, because the arena reads it in onCreate.
  engine().prefs().setInt(survival::kNextRunKey, 1);
  engine().loadScene(scenes::kSkirmish);
}

}  // namespace wf
