/*
 * Shows the result of a win on the card. Show receives finished figures and only turns them into
 * text and colour, skipping a field that is not set; medalColor also serves the badges of the
 * level list.
 */
#include "logbook/medal_card.hpp"

#include "core/color.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace wf {

void MedalCard::describe(TypeBuilder& t) {
  t.name("MedalCard");
  t.field("medalIcon", &MedalCard::medalIcon);
  t.field("medalText", &MedalCard::medalText);
  t.field("timeText", &MedalCard::timeText);
  t.field("figuresText", &MedalCard::figuresText);
  t.field("nextText", &MedalCard::nextText);
}

Color medalColor(Medal m) {
  switch (m) {
    case Medal::Gold:
      return {1.0f, 0.8f, 0.2f, 1};
    case Medal::Silver:
      return {0.8f, 0.84f, 0.9f, 1};
    case Medal::Bronze:
      return {0.8f, 0.5f, 0.25f, 1};
    case Medal::None:
      break;
  }
  // Also reached by a number outside the enum, since LevelMedals casts whatever is stored to
  // Medal.
  return {0.4f, 0.44f, 0.5f, 1};
}

void MedalCard::Show(Medal medal, const WinResult& win, double bestSeconds, bool newBest, const std::string& next) {
  if (Image* icon = medalIcon.get()) icon->setColor(medalColor(medal));
  if (Text* t = medalText.get()) {
    t->setText(medal == Medal::None ? "NO MEDAL" : std::string(medalName(medal)) + " MEDAL");
    t->setColor(medalColor(medal));
  }
  // bestSeconds is left out for a new best, where it would only repeat the time of the win.
  if (Text* t = timeText.get())
    t->setText("TIME " + formatTime(win.seconds) + (newBest ? "  NEW BEST" : "  BEST " + formatTime(bestSeconds)));
  if (Text* t = figuresText.get())
    t->setText(std::to_string(win.hitPoints) + " hit points left, " + std::to_string(win.accuracy) + "% hits");
  if (Text* t = nextText.get()) t->setText(next.empty() ? "The best medal there is." : "Next, " + next);
}

}  // namespace wf
