/*
 * Runs the countdowns of the advertisement cards and the privacy dialog, and reports each outcome
 * to the HouseAdNetwork on the parent object. A card adds up time in update, and refresh turns it
 * into text, button state or the paid end of a rewarded card. That end and Close meet in finish,
 * as both dialog buttons meet in answer; a flag there lets only the first outcome through. With no
 * network above it, a screen just destroys its own object.
 */
#include "services/house_ad_cards.hpp"

#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_refs.hpp"
#include "services/house_ad_network.hpp"

namespace wf {

namespace {
// Looks only at the direct parent, which is where the network spawns its screens; an object
// without a parent has no network.
HouseAdNetwork* networkOf(const Object& o) {
  const Object* p = o.parent();
  return p ? p->getComponent<HouseAdNetwork>() : nullptr;
}
}  // namespace

// ---- cards -------------------------------------------------------------------------------

void HouseAdCard::describe(TypeBuilder& t) {
  t.name("HouseAdCard");
  t.stage(Stage::Ui);
  t.field("kind", &HouseAdCard::kind);
  t.field("closeAfter", &HouseAdCard::closeAfter);
  t.field("rewardAfter", &HouseAdCard::rewardAfter);
  t.field("closeButton", &HouseAdCard::closeButton);
  t.field("countdown", &HouseAdCard::countdown);
  t.field("message", &HouseAdCard::message);
  t.state("elapsed", &HouseAdCard::elapsed);
  t.operation("Close", &HouseAdCard::Close);
}

void HouseAdCard::onCreate() {
  // Sets the button's first state by kind, then refresh writes the first text before any update
  // has run.
  if (Object* b = closeButton.get()) b->setActive(kind == AdKind::Rewarded);
  refresh();
}

void HouseAdCard::update() {
  if (finished) return;
  elapsed += engine().time().unscaledDeltaTime();
  refresh();
}

void HouseAdCard::refresh() {
  const float limit = kind == AdKind::Rewarded ? rewardAfter : closeAfter;
  // Rounded up, so the count never shows 0 while waiting: with closeAfter 3 and 1.2 seconds
  // elapsed, 1.8 are left and the text says 2. Once the limit is reached, the number is no longer
  // used.
  const int left = static_cast<int>(std::ceil(limit - elapsed));
  if (kind == AdKind::Rewarded) {
    if (elapsed >= rewardAfter) {
      finish(true);
      return;
    }
    if (Text* c = countdown.get()) c->setText("Reward in " + std::to_string(left));
    return;
  }
  const bool closable = elapsed >= closeAfter;
  // Switches the button only when its state differs, not on every frame.
  if (Object* b = closeButton.get(); b && b->activeSelf() != closable) b->setActive(closable);
  if (Text* c = countdown.get()) c->setText(closable ? "" : "You can close this in " + std::to_string(left));
}

void HouseAdCard::Close() {
  // An interstitial closes only once its button is up; a rewarded card at any time, for nothing.
  if (kind == AdKind::Interstitial && elapsed < closeAfter) return;
  finish(false);
}

void HouseAdCard::finish(bool rewardEarned) {
  if (finished) return;
  // Set before the network is told, so a further Close or update on the same card cannot report,
  // or pay, a second time.
  finished = true;
  if (HouseAdNetwork* n = networkOf(object()))
    n->cardFinished(object(), kind, rewardEarned);
  else
    world().destroy(&object());
}

// ---- the privacy dialog ----------------------------------------------------------------------

void HousePrivacyDialog::describe(TypeBuilder& t) {
  t.name("HousePrivacyDialog");
  t.field("titleBar", &HousePrivacyDialog::titleBar);
  t.field("title", &HousePrivacyDialog::title);
  t.field("content", &HousePrivacyDialog::content);
  t.field("body", &HousePrivacyDialog::body);
  t.field("links", &HousePrivacyDialog::links);
  t.field("agreeButton", &HousePrivacyDialog::agreeButton);
  t.field("declineButton", &HousePrivacyDialog::declineButton);
  t.field("agreeLabel", &HousePrivacyDialog::agreeLabel);
  t.field("declineLabel", &HousePrivacyDialog::declineLabel);
  t.operation("Agree", &HousePrivacyDialog::Agree);
  t.operation("Decline", &HousePrivacyDialog::Decline);
  t.operation("OpenUserAgreement", &HousePrivacyDialog::OpenUserAgreement);
  t.operation("OpenPrivacyPolicy", &HousePrivacyDialog::OpenPrivacyPolicy);
}

// Both buttons share one colour pair, and the links take the content's text colour. The addresses
// are kept for the two Open operations, which do nothing while theirs is empty.
void HousePrivacyDialog::apply(const AdsConfiguration& c) {
  setColor(titleBar, c.titleBackground);
  setColor(title, c.titleText);
  setColor(content, c.contentBackground);
  setColor(body, c.contentText);
  setColor(links, c.contentText);
  setColor(agreeButton, c.buttonBackground);
  setColor(declineButton, c.buttonBackground);
  setColor(agreeLabel, c.buttonText);
  setColor(declineLabel, c.buttonText);
  userAgreementUrl = c.userAgreementUrl;
  privacyPolicyUrl = c.privacyPolicyUrl;
}

void HousePrivacyDialog::Agree() { answer(true); }
void HousePrivacyDialog::Decline() { answer(false); }
// Opening a link does not answer the dialog; only Agree or Decline does.
void HousePrivacyDialog::OpenUserAgreement() {
  if (!userAgreementUrl.empty()) engine().device().openURL(userAgreementUrl);
}
void HousePrivacyDialog::OpenPrivacyPolicy() {
  if (!privacyPolicyUrl.empty()) engine().device().openURL(privacyPolicyUrl);
}

void HousePrivacyDialog::answer(bool agreed) {
  if (answered) return;
  // The first answer stands: a Decline pressed after Agree is ignored.
  answered = true;
  if (HouseAdNetwork* n = networkOf(object()))
    n->privacyAnswered(object(), agreed);
  else
    world().destroy(&object());
}

}  // namespace wf
