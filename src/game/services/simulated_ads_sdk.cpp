#include "services/simulated_ads_sdk.hpp"

#include <algorithm>

#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"

namespace wf {

namespace {
constexpr const char* kUnreachable = "house network unreachable";
constexpr const char* kNoFill = "no advertisement to fill this slot";
constexpr const char* kNotInitialized = "the SDK is not initialised";
constexpr const char* kNotLoaded = "nothing loaded to show";
constexpr const char* kCannotOpen = "the advertisement could not be opened";
}  // namespace

class SimulatedAdsSdk::Unit : public AdUnit {
 public:
  enum class State { Idle, Loading, Loaded, Showing };
  Unit(SimulatedAdsSdk& sdk, AdKind kind, int id) : sdk_(sdk), kind_(kind), id_(id) {}

  void load() override {
    if (state_ != State::Idle) return;  // a load under way, or one ready, answers this one too
    if (!sdk_.initialized_) {
      fail(&AdEvents::loadFailed, kNotInitialized);
      return;
    }
    state_ = State::Loading;
    switch (sdk_.fill_) {
      case AdFill::None:
        return;  // never answered: nothing ever loads
      case AdFill::Fail:
        fail(&AdEvents::loadFailed, kNoFill);
        return;
      case AdFill::Fill:
      case AdFill::Flaky:
        break;
    }
    if (sdk_.fails()) {
      sdk_.post(id_, kLoadSeconds, [this] { state_ = State::Idle, fire(&AdEvents::loadFailed, kNoFill); });
      return;
    }
    sdk_.post(id_, kLoadSeconds, [this] {
      state_ = State::Loaded;
      fire(&AdEvents::loaded);
      if (kind_ == AdKind::Banner) sdk_.refreshBanner();
    });
  }

  bool isLoaded() const override { return state_ == State::Loaded && !heldBack(); }

  void show() override {
    if (kind_ == AdKind::Banner) {
      wanted_ = true;
      sdk_.refreshBanner();
      return;
    }
    if (state_ != State::Loaded || heldBack()) {
      fail(&AdEvents::openFailed, kNotLoaded);
      return;
    }
    if (sdk_.fails() || !sdk_.presenter_ || !sdk_.presenter_->presentCard(kind_)) {
      // The advertisement is used up either way: the next needs a new load.
      state_ = State::Idle;
      fail(&AdEvents::openFailed, kCannotOpen);
      return;
    }
    state_ = State::Showing;
    sdk_.post(id_, 0, [this] { fire(&AdEvents::opened); });
  }

  void hide() override {
    if (kind_ != AdKind::Banner) return;
    wanted_ = false;
    sdk_.refreshBanner();
  }

  void closed(bool rewardEarned) {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    if (rewardEarned) sdk_.post(id_, 0, [this] { fire(&AdEvents::rewardEarned); });
    sdk_.post(id_, 0, [this] { fire(&AdEvents::closed); });
  }

  AdKind kind() const { return kind_; }
  /// A loaded interstitial the pacing keeps back for now: it stays loaded for later.
  bool heldBack() const { return kind_ == AdKind::Interstitial && !sdk_.interstitialAllowed(); }
  int id() const { return id_; }
  bool visibleBanner() const { return state_ == State::Loaded && wanted_; }
  bool showing() const { return state_ == State::Showing; }

 private:
  void fire(std::function<void()> AdEvents::*event) const {
    notify([event](const AdEvents& e) {
      if (e.*event) (e.*event)();
    });
  }
  void fire(std::function<void(const std::string&)> AdEvents::*event, const std::string& error) const {
    notify([event, &error](const AdEvents& e) {
      if (e.*event) (e.*event)(error);
    });
  }
  void fail(std::function<void(const std::string&)> AdEvents::*event, const char* error) {
    if (event == &AdEvents::loadFailed) state_ = State::Idle;
    sdk_.post(id_, 0, [this, event, error] { fire(event, error); });
  }

  SimulatedAdsSdk& sdk_;
  AdKind kind_;
  int id_;
  State state_ = State::Idle;
  bool wanted_ = true;  // banners: shown once loaded, until hidden
};

SimulatedAdsSdk::SimulatedAdsSdk(AdFill fill, uint64_t seed, const Time& time, PrefStore* store, AdPresenter* presenter)
    : fill_(fill), random_(seed ^ 0xAD5AD5AD5ull), time_(time), store_(store), presenter_(presenter) {
  interstitial_ = std::make_unique<Unit>(*this, AdKind::Interstitial, nextUnitId_++);
  rewarded_ = std::make_unique<Unit>(*this, AdKind::Rewarded, nextUnitId_++);
}

SimulatedAdsSdk::~SimulatedAdsSdk() = default;

AdUnit& SimulatedAdsSdk::interstitial() { return *interstitial_; }
AdUnit& SimulatedAdsSdk::rewarded() { return *rewarded_; }

AdUnit* SimulatedAdsSdk::createBanner(BannerSize, BannerPosition) {
  // The house network has one strip, the standard size at the top centre, whatever is asked.
  banners_.push_back(std::make_unique<Unit>(*this, AdKind::Banner, nextUnitId_++));
  return banners_.back().get();
}

void SimulatedAdsSdk::destroyBanner(AdUnit* banner) {
  std::erase_if(banners_, [&](const std::unique_ptr<Unit>& b) { return b.get() == banner; });
  refreshBanner();  // its events still on the way are dropped in update()
}

void SimulatedAdsSdk::initialize() {
  if (init_ != Init::Idle) return;  // joins the attempt under way
  // Only a network that serves advertisements has something to ask consent for.
  const bool serves = fill_ == AdFill::Fill || fill_ == AdFill::Flaky;
  const bool asked = !store_ || store_->getInt(kPrivacyKey, 0) != 0;
  if (serves && configuration_.userPrivacyDialog && !asked && presenter_ && presenter_->askPrivacy(configuration_)) {
    init_ = Init::AskingPrivacy;
    return;
  }
  answerInitialization();
}

void SimulatedAdsSdk::privacyAnswered(bool agreed) {
  if (store_) store_->setInt(kPrivacyKey, agreed ? kAgreed : kDeclined);
  if (init_ == Init::AskingPrivacy) answerInitialization();
}

void SimulatedAdsSdk::answerInitialization() {
  init_ = Init::Waiting;
  const bool ok = fill_ != AdFill::Fail && !fails();
  post(-1, fill_ == AdFill::Fail ? 0 : kInitSeconds, [this, ok] {
    init_ = Init::Idle;
    if (ok) initialized_ = true;
    notifyInitialized(ok, ok ? "" : kUnreachable);
  });
}

bool SimulatedAdsSdk::interstitialAllowed() const { return !pacing_ || pacing_->allows(time_.realTime()); }

void SimulatedAdsSdk::cardClosed(AdKind kind, bool rewardEarned) {
  if (kind == AdKind::Interstitial && pacing_) pacing_->closed(time_.realTime());
  Unit& unit = kind == AdKind::Rewarded ? *rewarded_ : *interstitial_;
  unit.closed(rewardEarned && kind == AdKind::Rewarded);
}

bool SimulatedAdsSdk::fails() { return fill_ == AdFill::Flaky && random_.value() < failRate; }

void SimulatedAdsSdk::post(int unit, double delay, std::function<void()> fire) {
  pending_.push_back({time_.realTime() + delay, time_.frameCount(), unit, std::move(fire)});
}

SimulatedAdsSdk::Unit* SimulatedAdsSdk::unitById(int id) const {
  if (id == interstitial_->id()) return interstitial_.get();
  if (id == rewarded_->id()) return rewarded_.get();
  for (const auto& b : banners_)
    if (b->id() == id) return b.get();
  return nullptr;
}

void SimulatedAdsSdk::refreshBanner() {
  bool shown = std::any_of(banners_.begin(), banners_.end(), [](const auto& b) { return b->visibleBanner(); });
  if (shown == bannerShown_) return;
  bannerShown_ = shown;
  if (presenter_) presenter_->setBannerShown(shown);
}

void SimulatedAdsSdk::update() {
  // Take out what is due first: whatever the handlers ask for now waits for a later frame.
  const double now = time_.realTime();
  const uint64_t frame = time_.frameCount();
  std::vector<Pending> due;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].frame < frame && pending_[i].due <= now) {
      due.push_back(std::move(pending_[i]));
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (Pending& p : due)
    if (p.unit < 0 || unitById(p.unit)) p.fire();
}

}  // namespace wf
