#pragma once
// The game's own advertising SDK: the "house" network, which advertises nothing but the
// game itself (tips, its own modes). How much it fills is a setting:
//
//   None   initialises, but nothing ever loads: every show finds nothing loaded
//   Fill   initialises and loads after a short latency; every show opens
//   Fail   every initialisation fails, answered in the next frame
//   Flaky  like Fill, but a seeded fraction (failRate) of initialisations, loads and
//          openings fail
//
// Every event is delivered by update() in a frame after the one whose call caused it.
// What the player sees (the cards, the banner strip, the privacy dialog) is left to an
// AdPresenter. A network that serves (Fill, Flaky) asks the privacy question before its
// first initialisation finishes, only while no answer is kept in the preference store
// under kPrivacyKey.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "engine/data/enum_names.hpp"
#include "services/ads_sdk.hpp"
#include "services/interstitial_pacing.hpp"

namespace wf {

class PrefStore;
class Time;

enum class AdFill { None, Fill, Fail, Flaky };
template <>
struct EnumNames<AdFill> {
  static constexpr const char* names[] = {"None", "Fill", "Fail", "Flaky"};
};

enum class AdKind { Interstitial, Rewarded, Banner };
template <>
struct EnumNames<AdKind> {
  static constexpr const char* names[] = {"Interstitial", "Rewarded", "Banner"};
};

/// What puts the simulated advertisements in front of the player.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Puts up the full-screen card of an interstitial or rewarded advertisement; false
  /// when there is none to put up. The presenter reports its end through cardClosed.
  virtual bool presentCard(AdKind kind) = 0;
  /// Shows or takes down the banner strip.
  virtual void setBannerShown(bool shown) = 0;
  /// Asks the privacy question; false when it cannot. The answer comes through
  /// privacyAnswered.
  virtual bool askPrivacy(const AdsConfiguration& configuration) = 0;
};

class SimulatedAdsSdk : public AdsSdk {
 public:
  static constexpr const char* kPrivacyKey = "HouseAdsPrivacyChoice";  // 1 agreed, 2 declined
  static constexpr int kAgreed = 1, kDeclined = 2;
  static constexpr double kInitSeconds = 0.25, kLoadSeconds = 0.5;

  /// `store` and `presenter` may be null (nothing remembered, nothing shown).
  SimulatedAdsSdk(AdFill fill, uint64_t seed, const Time& time, PrefStore* store, AdPresenter* presenter);
  ~SimulatedAdsSdk() override;

  // ---- AdsSdk ------------------------------------------------------------------------------
  void setConfiguration(const AdsConfiguration& configuration) override { configuration_ = configuration; }
  void initialize() override;
  AdUnit& interstitial() override;
  AdUnit& rewarded() override;
  AdUnit* createBanner(BannerSize size, BannerPosition position) override;
  void destroyBanner(AdUnit* banner) override;

  /// Paces the interstitial (none, the default: it shows whenever it is loaded). While
  /// the pacing holds one back, the interstitial reports itself as not loaded.
  void pace(std::optional<InterstitialPacing> pacing) { pacing_ = pacing; }
  /// The scene the run is in, for the pacing (told every frame).
  void sceneIs(int index) {
    if (pacing_) pacing_->sceneIs(index);
  }
  bool interstitialAllowed() const;

  // ---- the frame and the presenter ---------------------------------------------------------
  /// Delivers the events that are due and were caused in an earlier frame.
  void update();
  /// A card put up by presentCard has gone: closed by the player, or run to its end.
  void cardClosed(AdKind kind, bool rewardEarned);
  void privacyAnswered(bool agreed);

  // ---- reading -----------------------------------------------------------------------------
  AdFill fill() const { return fill_; }
  float failRate = 0.3f;
  const AdsConfiguration& configuration() const { return configuration_; }
  bool initialized() const { return initialized_; }
  size_t pendingEvents() const { return pending_.size(); }
  size_t bannerCount() const { return banners_.size(); }
  bool bannerShown() const { return bannerShown_; }

 private:
  class Unit;
  struct Pending {
    double due;      // real time
    uint64_t frame;  // the frame whose call caused it
    int unit;        // -1: the SDK itself
    std::function<void()> fire;
  };
  void post(int unit, double delay, std::function<void()> fire);
  bool fails();
  void answerInitialization();
  void refreshBanner();
  Unit* unitById(int id) const;
  friend class Unit;

  AdFill fill_;
  Random random_;
  const Time& time_;
  PrefStore* store_;
  AdPresenter* presenter_;
  AdsConfiguration configuration_;
  enum class Init { Idle, AskingPrivacy, Waiting } init_ = Init::Idle;
  bool initialized_ = false;
  std::unique_ptr<Unit> interstitial_, rewarded_;
  std::vector<std::unique_ptr<Unit>> banners_;
  int nextUnitId_ = 0;
  bool bannerShown_ = false;
  std::vector<Pending> pending_;
  std::optional<InterstitialPacing> pacing_;
};

}  // namespace wf
