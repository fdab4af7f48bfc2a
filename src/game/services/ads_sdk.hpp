#pragma once
// What the game needs of an advertising mediation SDK: initialisation with a build
// configuration and an initialisation-finished event, one shared interstitial and one
// shared rewarded advertisement (load, is-loaded, show and their events) and banner
// views. An SDK delivers every event on the main thread in a later frame than the call
// that caused it, never inside that call, so a handler that asks again at once (the
// manager's retries) makes a fresh call each time instead of recursing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/color.hpp"

namespace wf {

/// The build configuration handed to the SDK before it initialises.
struct AdsConfiguration {
  bool adaptiveBanner = false;
  bool userPrivacyDialog = true;
  std::string userAgreementUrl;
  std::string privacyPolicyUrl;
  // The privacy dialog's colours.
  Color titleBackground = Color::white();
  Color titleText = Color::black();
  Color contentBackground = Color::white();
  Color contentText = Color::black();
  Color buttonBackground = Color::white();
  Color buttonText = Color::black();
};

enum class BannerSize { Standard, Adaptive, Large, Rectangle };
enum class BannerPosition { TopCenter, BottomCenter };

/// What one listener hears of one advertisement; empty handlers are skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> loadFailed;
  std::function<void()> opened;
  std::function<void(const std::string& error)> openFailed;
  std::function<void()> closed;
  std::function<void()> rewardEarned;  // rewarded advertisements only
};

/// One advertisement: the shared interstitial, the shared rewarded one, or a banner view.
class AdUnit {
 public:
  virtual ~AdUnit() = default;
  /// The handlers `owner` listens with. Registering again replaces them, so each event
  /// reaches a listener once however often it registered.
  void listen(const void* owner, AdEvents events);
  void stopListening(const void* owner);

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  /// Banners only: takes the view off the screen until it is shown again.
  virtual void hide() {}

 protected:
  /// Calls `pick(events)` for every listener, on a copy of the list, so a handler may
  /// register or unregister meanwhile.
  void notify(const std::function<void(const AdEvents&)>& pick) const;

 private:
  std::vector<std::pair<const void*, AdEvents>> listeners_;
};

class AdsSdk {
 public:
  using InitializedHandler = std::function<void(bool success, const std::string& error)>;
  virtual ~AdsSdk() = default;

  /// Adds a handler of the initialisation-finished event; each call adds one more.
  void addInitializedHandler(InitializedHandler handler) { initialized_.push_back(std::move(handler)); }
  virtual void setConfiguration(const AdsConfiguration& configuration) = 0;
  /// Starts initialising; a request while one is under way joins it (one answer for both).
  virtual void initialize() = 0;
  virtual AdUnit& interstitial() = 0;
  virtual AdUnit& rewarded() = 0;
  /// A new banner view, owned by the SDK until destroyBanner.
  virtual AdUnit* createBanner(BannerSize size, BannerPosition position) = 0;
  virtual void destroyBanner(AdUnit* banner) = 0;

 protected:
  void notifyInitialized(bool success, const std::string& error) const;

 private:
  std::vector<InitializedHandler> initialized_;
};

/// A component that carries the run's SDK (the house network in the window and the sim).
/// The advertising manager finds it as the scene's component implementing this.
class AdsSdkProvider {
 public:
  virtual ~AdsSdkProvider() = default;
  virtual AdsSdk& adsSdk() = 0;
};

}  // namespace wf
