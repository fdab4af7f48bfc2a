/*
 * Carries the simulated SDK through the run and gives it a screen. Each update tells the SDK the
 * current scene and lets it work; the SDK calls back through the presenter methods, which spawn
 * templates under this object. A finished card or answered dialog returns here, is destroyed, and
 * its outcome goes on to the SDK.
 */
#include "services/house_ad_network.hpp"

#include <algorithm>

#include "engine/data/loader.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "services/house_ad_cards.hpp"

namespace wf {

void HouseAdNetwork::describe(TypeBuilder& t) {
  t.name("HouseAdNetwork");
  t.stage(Stage::Services);
  t.field("fill", &HouseAdNetwork::fill);
  t.field("failRate", &HouseAdNetwork::failRate);
  t.field("tips", &HouseAdNetwork::tips);
  t.field("bannerLines", &HouseAdNetwork::bannerLines);
  t.field("paceInterstitials", &HouseAdNetwork::paceInterstitials);
  t.field("holdUnderCards", &HouseAdNetwork::holdUnderCards);
}

HouseAdNetwork* HouseAdNetwork::install(Engine& engine, AdFill fill, bool mannered) {
  Object* holder = engine.world().createObject("HouseAds");
  engine.world().dontDestroyOnLoad(holder);
  auto* network = holder->addComponent<HouseAdNetwork>();
  // These must be set before the first call of sdk(), which reads fill and the pacing once.
  network->fill = fill;
  network->paceInterstitials = mannered;
  network->holdUnderCards = mannered;
  return network;
}

SimulatedAdsSdk& HouseAdNetwork::sdk() {
  // Made on first use, so the fill the app set after adding the component counts.
  if (!sdk_) {
    sdk_ = std::make_unique<SimulatedAdsSdk>(fill, engine().config().seed, engine().time(), &engine().prefs(), this);
    // Read only at this point, so changing failRate or paceInterstitials later has no effect on
    // the SDK already made.
    sdk_->failRate = failRate;
    if (paceInterstitials) sdk_->pace(InterstitialPacing{});
  }
  return *sdk_;
}

void HouseAdNetwork::update() {
  sdk().sceneIs(engine().currentScene());
  sdk().update();
}

void HouseAdNetwork::hold(bool on) {
  if (!holdUnderCards) return;
  // Counted, so with two cards up the first to go leaves 1 and the game stays held. The floor of 0
  // matters: from -1 the next card would reach only 0 and hold nothing.
  cardsUp_ = std::max(0, cardsUp_ + (on ? 1 : -1));
  engine().time().setHeld(cardsUp_ > 0);
}

Object* HouseAdNetwork::spawn(const char* templateName) {
  const Object* source = engine().templates().find(templateName);
  // An unknown template gives nullptr, which presentCard and askPrivacy report to the SDK as
  // false.
  return source ? world().instantiate(*source, {}, {}, &object()) : nullptr;
}

bool HouseAdNetwork::presentCard(AdKind kind) {
  Object* card = spawn(kind == AdKind::Rewarded ? "HouseRewarded" : "HouseInterstitial");
  if (!card) return false;
  // Held only once the card exists, since a missing one would never reach cardFinished to release
  // it.
  hold(true);
  auto* c = card->getComponent<HouseAdCard>();
  if (Text* m = c ? c->message.get() : nullptr; m && kind == AdKind::Interstitial && !tips.empty())
    m->setText(tips[nextTip_++ % tips.size()]);
  return true;
}

void HouseAdNetwork::setBannerShown(bool shown) {
  // Hiding keeps the banner object, so showing it again brings back the same line; the next line
  // comes only with a newly spawned banner.
  if (shown && !banner_) {
    banner_ = spawn("HouseBanner");
    if (Object* b = banner_.get(); b && !bannerLines.empty())
      if (Text* line = b->getComponentInChildren<Text>())
        line->setText(bannerLines[nextBannerLine_++ % bannerLines.size()]);
  }
  if (Object* b = banner_.get()) b->setActive(shown);
}

bool HouseAdNetwork::askPrivacy(const AdsConfiguration& configuration) {
  Object* dialog = spawn("HousePrivacyDialog");
  auto* d = dialog ? dialog->getComponent<HousePrivacyDialog>() : nullptr;
  // A dialog without its component could never be answered, so it is removed and reported as not
  // shown.
  if (!d) {
    if (dialog) world().destroy(dialog);
    return false;
  }
  d->apply(configuration);
  return true;
}

void HouseAdNetwork::cardFinished(Object& card, AdKind kind, bool rewardEarned) {
  world().destroy(&card);
  // Released before the SDK hears, so its reaction starts with this card no longer counted.
  hold(false);
  sdk().cardClosed(kind, rewardEarned);
}

void HouseAdNetwork::privacyAnswered(Object& dialog, bool agreed) {
  world().destroy(&dialog);
  sdk().privacyAnswered(agreed);
}

}  // namespace wf
