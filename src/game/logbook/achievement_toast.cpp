/*
 * Shows queued messages one at a time on a single card. Queue starts the ShowAll sequence only
 * when none is running, and showing_ keeps a second one from competing for the card.
 */
#include "logbook/achievement_toast.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/ui/text.hpp"

namespace wf {

void AchievementToast::describe(TypeBuilder& t) {
  t.name("AchievementToast");
  t.field("card", &AchievementToast::card);
  t.field("titleText", &AchievementToast::titleText);
  t.field("detailText", &AchievementToast::detailText);
  t.field("showSeconds", &AchievementToast::showSeconds).range(0.1, 60);
}

void AchievementToast::start() {
  // A message may be queued before start runs, so a card already in use is not hidden.
  if (Object* c = card.get(); c && !showing_) c->setActive(false);
}

void AchievementToast::Queue(const std::string& title, const std::string& detail) {
  queue_.emplace_back(title, detail);
  if (!showing_) startSequence(ShowAll());
}

Sequence AchievementToast::ShowAll() {
  showing_ = true;
  while (!queue_.empty()) {
    auto [title, detail] = queue_.front();
    queue_.pop_front();
    if (Text* t = titleText.get()) t->setText(title);
    if (Text* t = detailText.get()) t->setText(detail);
    if (Object* c = card.get()) c->setActive(true);
    co_await realSeconds(showSeconds);
    if (Object* c = card.get()) c->setActive(false);
    co_await realSeconds(0.25f);
  }
  // Messages that arrive during a wait are picked up by the loop before this is cleared.
  showing_ = false;
}

}  // namespace wf
