/*
 * Connects the game to whatever SDK the scene's provider carries, and keeps advertisements coming
 * without any polling. InitializeAdsSdk leads, through the SDK's event, to OnSdkInitialized, which
 * attaches the handlers and starts the first loads; after that the failed and closed events
 * themselves ask for the next load. Each step looks the SDK up again, so a missing provider turns
 * it into nothing more than a log line. A reward travels separately: ShowRewardedAds stores the
 * caller, and OnRewardEarned finds it again when the event arrives.
 */
#include "services/ads_in_app_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "services/ads_sdk.hpp"
#include "services/reward_ad_listener.hpp"
#include "services/web_links.hpp"

namespace wf {

namespace {

AdsConfiguration buildConfiguration() {
  AdsConfiguration c;
  c.adaptiveBanner = false;
  c.userPrivacyDialog = true;
  c.userAgreementUrl = links::privacyPolicy();
  c.privacyPolicyUrl = links::privacyPolicy();
  c.titleBackground = {0, 1, 0, 1};
  c.titleText = {0, 0, 0, 1};
  c.contentBackground = {1, 1, 1, 1};
  c.contentText = {0, 0, 0, 1};
  c.buttonBackground = {0, 0, 1, 1};
  c.buttonText = {1, 1, 1, 1};
  return c;
}

// Keeps the log line complete when the SDK gives no text: an empty error reads "error none".
std::string errorText(const std::string& error) { return error.empty() ? "none" : error; }

// What an advertisement slot hears, logged the same way for each slot ("Interstitial
// loaded", "Rewarded ad failed to load: …"); a failure or a closed advertisement asks the
// slot for its next one through `reload`. Handlers reach the manager through a reference,
// so an event after the manager is gone does nothing.
AdEvents slotEvents(Ref<AdsInAppManager> self, const char* slot, void (AdsInAppManager::*reload)()) {
  // The handlers outlive this call, so they capture by copy. For slot and what that copies only
  // the pointer, so both must be string literals or live as long.
  auto logged = [=](const char* what, bool reloadAfter) {
    return [=] {
      if (AdsInAppManager* m = self.get()) {
        m->engine().log().write(std::string(slot) + " " + what);
        if (reloadAfter) (m->*reload)();
      }
    };
  };
  // Every failure reloads, so there is no flag here; an empty error logs as "Interstitial failed
  // to load: none".
  auto failed = [=](const char* what) {
    return [=](const std::string& error) {
      if (AdsInAppManager* m = self.get()) {
        m->engine().log().write(std::string(slot) + " " + what + ": " + errorText(error));
        (m->*reload)();
      }
    };
  };
  // Loaded and opened ask for nothing, since the advertisement is still to be used or on screen;
  // closed uses it up and reloads. SetUpRewarded fills in rewardEarned for its own slot.
  return {.loaded = logged("loaded", false),
          .loadFailed = failed("failed to load"),
          .opened = logged("opened", false),
          .openFailed = failed("failed to open"),
          .closed = logged("closed", true),
          .rewardEarned = nullptr};
}
}  // namespace

void AdsInAppManager::describe(TypeBuilder& t) {
  t.name("AdsInAppManager");
  t.field("showBannerOnInit", &AdsInAppManager::showBannerOnInit);
  t.state("listener", &AdsInAppManager::listener);
  t.operation("InitializeAdsSdk", &AdsInAppManager::InitializeAdsSdk);
  t.operation("ShowInterstitial", &AdsInAppManager::ShowInterstitial);
  t.operation("ShowBanner", &AdsInAppManager::ShowBanner);
  t.operation("HideBanner", &AdsInAppManager::HideBanner);
}

void AdsInAppManager::onCreate() {
  // Managers are found in creation order: an earlier one is the run's.
  if (AdsInAppManager* first = instance(world()); first && first != this) {
    // The whole object goes, with any other components on it, and the return keeps it from being
    // marked to survive scene loads.
    world().destroy(&object());
    return;
  }
  // The root is marked rather than this object, because the manager may sit below a parent.
  world().dontDestroyOnLoad(&object().root());
}

AdsInAppManager* AdsInAppManager::instance(const World& world) { return world.findObjectOfType<AdsInAppManager>(); }

RewardAdListener* AdsInAppManager::rewardListener() const {
  // A listener whose object was destroyed (a battle left while the advertisement was up)
  // counts as none.
  Component* c = listener.get();
  // The reference is held as a Component, so the cast is what reaches the listener interface.
  return c ? dynamic_cast<RewardAdListener*>(c) : nullptr;
}

AdsSdk* AdsInAppManager::sdk() const {
  AdsSdkProvider* provider = world().findObjectOfType<AdsSdkProvider>();
  return provider ? &provider->adsSdk() : nullptr;
}

// ---- operations --------------------------------------------------------------------------

void AdsInAppManager::InitializeAdsSdk() {
  AdsSdk* s = sdk();
  if (!s) return;
  // The handler and the configuration must both be in place before initialize, which works from
  // them. The handler stays registered, so it also hears the answers to later retries.
  s->addInitializedHandler([self = Ref<AdsInAppManager>(this)](bool success, const std::string& error) {
    if (AdsInAppManager* m = self.get()) m->OnSdkInitialized(success, error);
  });
  s->setConfiguration(buildConfiguration());
  s->initialize();
}

// A miss starts no load here; loading is left to the slot's own events.
void AdsInAppManager::ShowInterstitial() {
  AdsSdk* s = sdk();
  if (s && s->interstitial().isLoaded()) {
    engine().log().write("Interstitial Showing");
    s->interstitial().show();
  } else {
    engine().log().write("Interstitial Not Loaded");
  }
}

void AdsInAppManager::ShowRewardedAds(Component* caller) {
  // Stored before the show, so the reward finds its receiver. It is replaced even when nothing is
  // loaded, and a caller that cannot listen clears the previous one, so an old screen is not paid
  // for a new request.
  listener = Ref<Component>(caller && dynamic_cast<RewardAdListener*>(caller) ? caller : nullptr);
  if (AdsSdk* s = sdk(); s && s->rewarded().isLoaded()) s->rewarded().show();
}

bool AdsInAppManager::rewardedReady() const {
  AdsSdk* s = sdk();
  return s && s->rewarded().isLoaded();
}

AdUnit* AdsInAppManager::banner() const {
  // The view belongs to the SDK it came from; one that went away took its views along.
  return bannerView && bannerSdk == sdk() ? bannerView : nullptr;
}

void AdsInAppManager::ShowBanner() {
  // An existing view is shown whether or not it has finished loading; only a missing one leads to
  // a request.
  if (AdUnit* b = banner())
    b->show();
  else
    RequestBanner();
}

void AdsInAppManager::HideBanner() {
  if (AdUnit* b = banner()) b->hide();
}

// ---- private steps -----------------------------------------------------------------------

void AdsInAppManager::OnSdkInitialized(bool success, const std::string& error) {
  Log& log = engine().log();
  log.write(std::string("Ads SDK initialised: success ") + (success ? "true" : "false") + ", error " +
            errorText(error));
  // Nothing is set up until a success arrives, so no load is asked of an SDK that failed to start.
  // The handler is still registered, so asking again is enough to come back here.
  if (!success) {
    log.write("Ads SDK initialisation failed; initialising again");
    if (AdsSdk* s = sdk()) s->initialize();
    return;
  }
  SetUpInterstitial();
  SetUpRewarded();
  if (showBannerOnInit) RequestBanner();
}

void AdsInAppManager::SetUpInterstitial() {
  AdsSdk* s = sdk();
  if (!s) return;
  // Handlers go in before the first load, so its result is heard. Setting up a second time
  // replaces them, because the manager is the owner key.
  s->interstitial().listen(this,
                           slotEvents(Ref<AdsInAppManager>(this), "Interstitial", &AdsInAppManager::LoadInterstitial));
  // The load writes its own line first, so the log shows "Loading Interstitial" before
  // "Initializing Interstitial".
  LoadInterstitial();
  engine().log().write("Initializing Interstitial");
}

void AdsInAppManager::LoadInterstitial() {
  engine().log().write("Loading Interstitial");
  if (AdsSdk* s = sdk()) s->interstitial().load();
}

void AdsInAppManager::SetUpRewarded() {
  AdsSdk* s = sdk();
  if (!s) return;
  Ref<AdsInAppManager> self(this);
  AdEvents events = slotEvents(self, "Rewarded ad", &AdsInAppManager::LoadRewarded);
  // Added to the common slot handlers, so a rewarded advertisement still reloads on closing
  // whether or not it paid.
  events.rewardEarned = [self] {
    if (AdsInAppManager* m = self.get()) m->OnRewardEarned();
  };
  s->rewarded().listen(this, std::move(events));
  LoadRewarded();
}

void AdsInAppManager::LoadRewarded() {
  if (AdsSdk* s = sdk()) s->rewarded().load();
}

void AdsInAppManager::OnRewardEarned() {
  // Looked up once, at the moment of the reward, so the log line and the call agree on whether
  // there is a receiver.
  RewardAdListener* l = rewardListener();
  engine().log().write(l ? "Rewarded ad earned its reward" : "Rewarded ad earned its reward; no listener, dropped");
  if (l) l->OnRewardAdCompleted();
}

void AdsInAppManager::RequestBanner() {
  engine().log().write("Requesting Banner");
  // Tests the raw pointer rather than banner(), so a view left over from an earlier SDK is cleared
  // too. The manager thus holds at most one view.
  if (bannerView) DestroyBanner();
  AdsSdk* s = sdk();
  if (!s) return;
  bannerView = s->createBanner(BannerSize::Standard, BannerPosition::TopCenter);
  // Recorded with the view, because banner() accepts the view only while this is still the current
  // SDK.
  bannerSdk = s;
  Ref<AdsInAppManager> self(this);
  auto logged = [self](const char* what) {
    return [self, what] {
      if (AdsInAppManager* m = self.get()) m->engine().log().write(std::string("Banner ") + what);
    };
  };
  // Unlike the two slots, a banner is not reloaded in place: a failure asks for a whole new view,
  // while a closed banner is only logged.
  auto failed = [self](const char* what) {
    return [self, what](const std::string& error) {
      if (AdsInAppManager* m = self.get()) {
        m->engine().log().write(std::string("Banner ") + what + ": " + errorText(error));
        m->RequestBanner();  // a new view replaces the failed one
      }
    };
  };
  bannerView->listen(this, {.loaded = logged("loaded"),
                            .loadFailed = failed("failed to load"),
                            .opened = logged("opened"),
                            .openFailed = failed("failed to open"),
                            .closed = logged("closed"),
                            .rewardEarned = nullptr});
  bannerView->load();
}

void AdsInAppManager::DestroyBanner() {
  // When the view's SDK is no longer the current one, banner() gives nullptr, so the pointers are
  // dropped without calling an SDK that may be gone.
  if (AdUnit* b = banner()) bannerSdk->destroyBanner(b);
  bannerView = nullptr;
  bannerSdk = nullptr;
}

}  // namespace wf
