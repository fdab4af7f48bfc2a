/*
 * Opens logbook pages from the menu and fills the statistics page. LogbookPageButton::Open copies
 * a template on demand, keeps the copy in page_ and shows it. PilotStatsPage::onEnable reads the
 * counters from the preferences, builds rows of label and value, and hands them to fill, which
 * writes each pair of text columns. The page keeps no figures of its own, so it shows what is
 * stored at the moment it is enabled.
 */
#include "logbook/pilot_log.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "frontend/main_menu_manager.hpp"
#include "frontend/plane_details.hpp"
#include "logbook/logbook_keys.hpp"

namespace wf {

void LogbookPageButton::describe(TypeBuilder& t) {
  t.name("LogbookPageButton");
  t.field("pageTemplate", &LogbookPageButton::pageTemplate);
  t.field("canvas", &LogbookPageButton::canvas);
  t.operation("Open", &LogbookPageButton::Open);
}

void PilotStatsPage::describe(TypeBuilder& t) {
  t.name("PilotStatsPage");
  t.field("flyingLabels", &PilotStatsPage::flyingLabels);
  t.field("flyingValues", &PilotStatsPage::flyingValues);
  t.field("killsLabels", &PilotStatsPage::killsLabels);
  t.field("killsValues", &PilotStatsPage::killsValues);
  t.field("deathsLabels", &PilotStatsPage::deathsLabels);
  t.field("deathsValues", &PilotStatsPage::deathsValues);
}

void LogbookPageButton::Open() {
  Object* page = page_.get();
  // While page_ still gives an object, later presses show that same page and need no template.
  if (!page) {
    const Object* from = pageTemplate.get();
    Object* parent = canvas.get();
    if (!parent) parent = &object().root();
    if (!from) return;
    page = world().instantiate(*from, parent->position(), parent->rotation(), parent);
    if (!page) return;
    page_ = Ref<Object>(page);
  }
  if (auto* panel = page->getComponent<Panel>())
    panel->show();
  else
    page->setActive(true);
}

std::string PilotStatsPage::clockText(int seconds) {
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // 3723 seconds give h = 1, m = 62 % 60 = 2 and s = 3, shown as 1:02:03; 45 seconds give 0:45.
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

std::string PilotStatsPage::ratioText(int hit, int fired) {
  if (fired <= 0) return "none fired";
  // Whole-number division drops the fraction: 2 of 3 gives 200 / 3, shown as 66%.
  return std::to_string(hit) + " of " + std::to_string(fired) + " (" + std::to_string(hit * 100 / fired) + "%)";
}

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Ends each label and each value with one newline, so a row sits on the same line in both texts; a
// newline inside a value would shift the rows after it.
void fill(const Ref<Text>& labels, const Ref<Text>& values, const Rows& rows) {
  std::string l, v;
  for (const auto& [label, value] : rows) {
    l += label + "\n";
    v += value + "\n";
  }
  if (Text* t = labels.get()) t->setText(l);
  if (Text* t = values.get()) t->setText(v);
}

/// The jet flown longest, by the hangar's name ("none yet" before any flight).
std::string favouriteJet(World& world, const PrefStore& prefs) {
  const auto* menu = world.findObjectOfType<MainMenuManager>();
  // Without a MainMenuManager the count is 0, so best stays -1 and menu is not dereferenced below.
  const size_t jets = menu ? menu->jets.size() : 0;
  int best = -1, bestSeconds = 0;
  for (size_t i = 0; i < jets; ++i) {
    const int s = prefs.getInt(logbook::jetSecondsKey(static_cast<int>(i)), 0);
    // The strict comparison leaves out jets never flown and gives a tie to the lower index.
    if (s > bestSeconds) best = static_cast<int>(i), bestSeconds = s;
  }
  if (best < 0) return "none yet";
  const Object* jet = menu->jets[static_cast<size_t>(best)].get();
  const auto* details = jet ? jet->getComponent<PlaneDetails>() : nullptr;
  // A jet with no object, PlaneDetails or display name goes by its place counted from one: index 2
  // is JET 3.
  const std::string name =
      details && !details->displayName.empty() ? details->displayName : "JET " + std::to_string(best + 1);
  return name + " (" + PilotStatsPage::clockText(bestSeconds) + ")";
}

}  // namespace

void PilotStatsPage::onEnable() {
  const PrefStore& prefs = engine().prefs();
  auto n = [&](const std::string& key) { return prefs.getInt(key, 0); };
  auto num = [&](const std::string& key) { return std::to_string(n(key)); };
  int gold = 0, silver = 0, bronze = 0;
  for (int level = 0; level < 10; ++level) {
    const int m = n(logbook::medalKey(level));
    // Each comparison adds 1 or 0, so a level counts for one medal at most, and a stored 0 for
    // none. The figures are those of the Medal enum.
    gold += m == 3, silver += m == 2, bronze += m == 1;
  }
  fill(flyingLabels, flyingValues,
       {{"Flight time", clockText(n(logbook::kFlightSeconds))},
        {"Battles flown", num(logbook::kBattles)},
        {"  won", num(logbook::kWon)},
        {"  lost", num(logbook::kLost)},
        {"  left", num(logbook::kLeft)},
        {"Favourite jet", favouriteJet(world(), prefs)},
        {"Rounds hit", ratioText(n(logbook::kRoundsHit), n(logbook::kRoundsFired))},
        {"Missiles hit", ratioText(n(logbook::kMissilesHit), n(logbook::kMissilesFired))}});
  Rows kills = {{"Kills", num(logbook::kKills)},
                {"  by gun", num(logbook::kKillsGun)},
                {"  by missile", num(logbook::kKillsMissile)},
                {"  by rocket", num(logbook::kKillsRocket)},
                {"  by ramming", num(logbook::kKillsOther)}};
  // The store key comes from kEnemyKinds and the label from kEnemyKindsPlural at the same index,
  // so both must keep the same order.
  for (size_t i = 0; i < std::size(logbook::kEnemyKinds); ++i)
    kills.emplace_back(std::string("  ") + logbook::kEnemyKindsPlural[i],
                       num(logbook::killsOfKindKey(logbook::kEnemyKinds[i])));
  fill(killsLabels, killsValues, kills);
  // The total is summed from the three counters listed under it, so it cannot disagree with them.
  // The blank pair leaves the same gap in both columns.
  fill(deathsLabels, deathsValues,
       {{"Shot down", std::to_string(n(logbook::kDeathsGun) + n(logbook::kDeathsMissile) + n(logbook::kDeathsGround))},
        {"  by guns", num(logbook::kDeathsGun)},
        {"  by missiles", num(logbook::kDeathsMissile)},
        {"  into the ground", num(logbook::kDeathsGround)},
        {"", ""},
        {"Gold medals", std::to_string(gold)},
        {"Silver medals", std::to_string(silver)},
        {"Bronze medals", std::to_string(bronze)}});
}

}  // namespace wf
