/*
 * Fills the achievements page from the store and, in the menu, turns store changes into newly kept
 * achievements. The page only reads: it builds its column texts when it is enabled, so a flag
 * stored while it is open shows at the next enabling. The watcher writes: it compares the store's
 * revision at each update and, on a change, goes from earn through storeTogether to announce.
 */
#include "logbook/achievements_page.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "logbook/achievements.hpp"

namespace wf {

void AchievementsPage::describe(TypeBuilder& t) {
  t.name("AchievementsPage");
  t.field("leftTitles", &AchievementsPage::leftTitles);
  t.field("leftDetails", &AchievementsPage::leftDetails);
  t.field("leftProgress", &AchievementsPage::leftProgress);
  t.field("rightTitles", &AchievementsPage::rightTitles);
  t.field("rightDetails", &AchievementsPage::rightDetails);
  t.field("rightProgress", &AchievementsPage::rightProgress);
  t.field("summary", &AchievementsPage::summary);
}

void AchievementWatcher::describe(TypeBuilder& t) {
  t.name("AchievementWatcher");
  t.stage(Stage::Ui);
  t.field("toastTemplate", &AchievementWatcher::toastTemplate);
}

void AchievementsPage::onEnable() {
  const PrefStore& prefs = engine().prefs();
  auto get = [&](const std::string& key) { return prefs.getInt(key, 0); };
  const int jets = achievements::jetCount(world());
  const auto& all = allAchievements();
  // Rounded up, so an odd list puts its extra entry on the left: 5 entries give (5 + 1) / 2 = 3
  // and leave 2.
  const size_t half = (all.size() + 1) / 2;
  std::string titles[2], details[2], marks[2];
  int earned = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const Achievement& a = all[i];
    const size_t c = i < half ? 0 : 1;
    const bool done = get(achievements::earnedKey(a)) != 0;
    earned += done;
    const int mark = achievements::target(a, jets);
    titles[c] += std::string(a.title) + "\n";
    details[c] += std::string(a.text) + "\n";
    // The figure is capped at the mark before both are divided, and whole division rounds down:
    // 3599 of 3600 with shownPer 60 reads 59/60.
    if (a.measure == Achievement::Measure::Pending)
      marks[c] += "SOON\n";
    else if (done)
      marks[c] += "DONE\n";
    else
      marks[c] += std::to_string(std::min(achievements::progress(a, get, jets), mark) / a.shownPer) + "/" +
                  std::to_string(mark / a.shownPer) + "\n";
  }
  const Ref<Text>* columns[2][3] = {{&leftTitles, &leftDetails, &leftProgress},
                                    {&rightTitles, &rightDetails, &rightProgress}};
  for (int c = 0; c < 2; ++c) {
    if (Text* t = columns[c][0]->get()) t->setText(titles[c]);
    if (Text* t = columns[c][1]->get()) t->setText(details[c]);
    if (Text* t = columns[c][2]->get()) t->setText(marks[c]);
  }
  if (Text* t = summary.get()) t->setText(std::to_string(earned) + " OF " + std::to_string(all.size()) + " EARNED");
}

void AchievementWatcher::update() {
  PrefStore& prefs = engine().prefs();
  if (prefs.revision() == seen_) return;
  StoreWrites writes;
  const auto earned = achievements::earn(prefs, writes, achievements::jetCount(world()));
  storeTogether(prefs, writes);
  // Read again after storeTogether, so that the watcher's own flags do not count as a new change
  // at the next update.
  seen_ = prefs.revision();
  achievements::announce(world(), toastTemplate.get(), earned);
}

}  // namespace wf
