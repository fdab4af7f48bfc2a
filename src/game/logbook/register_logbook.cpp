/*
 * Adds the logbook's component types to the registry it is given, in one call that keeps no state
 * of its own.
 */
#include "logbook/register_logbook.hpp"

#include "engine/data/registry.hpp"
#include "logbook/achievement_toast.hpp"
#include "logbook/achievements_page.hpp"
#include "logbook/battle_tally.hpp"
#include "logbook/enemy_kind.hpp"
#include "logbook/level_medals.hpp"
#include "logbook/medal_card.hpp"
#include "logbook/medals.hpp"
#include "logbook/name_entry.hpp"
#include "logbook/pilot_log.hpp"
#include "logbook/records_page.hpp"
#include "logbook/survival_mode.hpp"

namespace wf {

// A further logbook component gets its line here and its header above. Types such as NameEntry
// supply their name, fields and operations through a static describe.
void registerLogbookComponents(ComponentRegistry& registry) {
  registry.add<BattleTally>();
  registry.add<EnemyKind>();
  registry.add<MedalRules>();
  registry.add<MedalCard>();
  registry.add<LevelMedals>();
  registry.add<LogbookPageButton>();
  registry.add<PilotStatsPage>();
  registry.add<SurvivalMode>();
  registry.add<SurvivalButton>();
  registry.add<NameEntry>();
  registry.add<SurvivalRecordsPage>();
  registry.add<AchievementToast>();
  registry.add<AchievementsPage>();
  registry.add<AchievementWatcher>();
}

}  // namespace wf
