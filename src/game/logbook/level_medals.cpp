/*
 * Puts the medal and best time of each level on its button. onEnable finds the menu, gives each
 * button a copy of badgeTemplate if it has none, and then fills the copy from the store, so the
 * values are fresh at each showing while the copies are made once.
 */
#include "logbook/level_medals.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/main_menu_manager.hpp"
#include "logbook/logbook_keys.hpp"
#include "logbook/medal_card.hpp"

namespace wf {

void LevelMedals::describe(TypeBuilder& t) {
  t.name("LevelMedals");
  t.field("badgeTemplate", &LevelMedals::badgeTemplate);
}

namespace {
// Given to each copy and searched for later; without it every showing would add another badge.
constexpr const char* kBadgeName = "LogbookBadge";
}

std::string LevelMedals::badgeText(int medal, int bestMs) {
  // The time marks a win, so without one a medal is not named either.
  if (bestMs <= 0) return "";
  const char* name = medalName(static_cast<Medal>(medal));
  std::string text = *name ? std::string(name) + "  " : "";
  return text + "best " + formatTime(bestMs / 1000.0);
}

void LevelMedals::onEnable() {
  const auto* menu = world().findObjectOfType<MainMenuManager>();
  const Object* badge = badgeTemplate.get();
  if (!menu || !badge) return;
  const PrefStore& prefs = engine().prefs();
  for (size_t i = 0; i < menu->levelButtons.size(); ++i) {
    Object* button = menu->levelButtons[i].get();
    // An empty slot is skipped but keeps its index, as the position in levelButtons is the level
    // number of the keys.
    if (!button) continue;
    Object* shown = button->find(kBadgeName);
    if (!shown) {
      shown = world().instantiate(*badge, button->position(), button->rotation(), button);
      if (!shown) continue;
      shown->setName(kBadgeName);
    }
    const int level = static_cast<int>(i);
    const int medal = prefs.getInt(logbook::medalKey(level), 0);
    const int best = prefs.getInt(logbook::bestTimeKey(level), 0);
    if (Object* star = shown->find("Star")) {
      star->setActive(medal > 0);
      if (auto* image = star->getComponent<Image>()) image->setColor(medalColor(static_cast<Medal>(medal)));
    }
    if (Object* line = shown->find("Line"))
      if (auto* text = line->getComponent<Text>()) text->setText(badgeText(medal, best));
  }
}

}  // namespace wf
