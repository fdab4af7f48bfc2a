/*
 * Refreshes the jet's own fills from its battle template, then writes them with the price and name
 * into widgets held by the menu manager. All jets share those widgets, so the panel describes
 * whichever jet was enabled last.
 */
#include "frontend/plane_details.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/jet_stats.hpp"
#include "frontend/main_menu_manager.hpp"

namespace wf {

void PlaneDetails::describe(TypeBuilder& t) {
  t.name("PlaneDetails");
  t.field("ownedState", &PlaneDetails::ownedState);
  t.field("price", &PlaneDetails::price);
  t.field("speed", &PlaneDetails::speed);
  t.field("stat2", &PlaneDetails::stat2);
  t.field("stat3", &PlaneDetails::stat3);
  t.field("stat4", &PlaneDetails::stat4);
  t.field("mainMenuManager", &PlaneDetails::mainMenuManager);
  t.field("battleJet", &PlaneDetails::battleJet);
  t.field("displayName", &PlaneDetails::displayName);
}

void PlaneDetails::onEnable() {
  if (const Object* jet = battleJet.get()) {
    // Replaces the authored fills; the second, third and fourth bars are turn rate, armour and
    // firepower.
    const JetBars bars = jetBarsOf(jetStatsOf(*jet));
    speed = bars.speed;
    stat2 = bars.stat2;
    stat3 = bars.stat3;
    stat4 = bars.stat4;
  }
  MainMenuManager* menu = mainMenuManager.get();
  // Without a menu the fills above are still updated, but nothing is displayed.
  if (!menu) return;
  auto fill = [](const Ref<Image>& bar, float amount) {
    // A bar left unassigned is skipped.
    if (Image* image = bar.get()) image->setFillAmount(amount);
  };
  fill(menu->speedBar, speed);
  fill(menu->stat2Bar, stat2);
  fill(menu->stat3Bar, stat3);
  fill(menu->stat4Bar, stat4);
  if (Text* text = menu->priceText.get()) text->setText(std::to_string(price));
  if (Text* text = menu->jetNameText.get()) text->setText(displayName);
}

}  // namespace wf
