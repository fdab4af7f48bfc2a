#include "services/reward_offer.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

namespace {
Color dimmed(Color c, float keep) { return {c.r * keep, c.g * keep, c.b * keep, c.a}; }
}  // namespace

void RewardOffer::describe(TypeBuilder& t) {
  t.name("RewardOffer");
  t.stage(Stage::Ui);
  t.stage(Stage::Ui);
  t.field("label", &RewardOffer::label);
  t.field("unavailableText", &RewardOffer::unavailableText);
  t.field("dimming", &RewardOffer::dimming).range(0, 1);
  t.state("shown", &RewardOffer::shown);
}

void RewardOffer::onCreate() {
  if (!label.get()) label = Ref<Text>(object().getComponentInChildren<Text>());
  if (Text* l = label.get()) {
    readyText = l->text();
    labelColor = l->color();
  }
  if (auto* b = object().getComponent<Button>()) colors = b->colors();
}

void RewardOffer::update() {
  const AdsInAppManager* ads = AdsInAppManager::instance(world());
  show(ads && ads->rewardedReady());
}

void RewardOffer::show(bool ready) {
  if (shown == (ready ? 1 : 0)) return;
  shown = ready ? 1 : 0;
  if (Text* l = label.get()) {
    l->setText(ready ? readyText : unavailableText);
    l->setColor(ready ? labelColor : dimmed(labelColor, dimming + (1 - dimming) / 2));
  }
  if (auto* b = object().getComponent<Button>()) {
    ColorBlock c = colors;
    if (!ready) c.normal = dimmed(c.normal, dimming), c.highlighted = dimmed(c.highlighted, dimming);
    b->setColors(c);
  }
}

}  // namespace wf
