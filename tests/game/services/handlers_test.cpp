// Each SDK event the manager listens to, fired by hand through a stand-in SDK: the log
// line it writes first and the reload or replacement it asks for.
#include <gtest/gtest.h>

#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "game/services/fixture.hpp"
#include "services/ads_sdk.hpp"

namespace wf::test {
namespace {

// An advertisement unit that does nothing on its own: it counts the loads asked of it, and its
// events come only when a test fires them.
class FakeUnit : public AdUnit {
 public:
  void load() override { ++loads; }
  // Never loaded, so a show request cannot depend on this unit; the reward check at the end needs
  // only the listener to be stored.
  bool isLoaded() const override { return false; }
  void show() override {}
  // The pick decides which callback of the AdEvents is called and with what error text, so one
  // method covers every event.
  void fire(const std::function<void(const AdEvents&)>& pick) { notify(pick); }
  int loads = 0;
};

// Initialising only counts the request. The answer comes when a test calls finishInitialization,
// so a failure can be followed by a success on the same object.
class FakeSdk : public AdsSdk {
 public:
  void setConfiguration(const AdsConfiguration&) override {}
  void initialize() override { ++initializations; }
  AdUnit& interstitial() override { return inter; }
  AdUnit& rewarded() override { return reward; }
  // The list owns the view and the caller gets a plain pointer. Since each view is held by its own
  // unique_ptr, a growing list does not move it; the pointer holds until destroyBanner.
  AdUnit* createBanner(BannerSize, BannerPosition) override {
    ++bannersMade;
    banners.push_back(std::make_unique<FakeUnit>());
    return banners.back().get();
  }
  // Matches by address and frees the view; a pointer that is not in the list removes nothing.
  void destroyBanner(AdUnit* b) override {
    std::erase_if(banners, [&](const auto& u) { return u.get() == b; });
  }
  void finishInitialization(bool ok) { notifyInitialized(ok, ok ? "" : "no network"); }
  FakeUnit inter, reward;
  std::vector<std::unique_ptr<FakeUnit>> banners;
  int initializations = 0, bannersMade = 0;
};

// Puts the fake SDK into the scene as a component that offers it through AdsSdkProvider.
class FakeSdkHost : public Component, public AdsSdkProvider {
 public:
  static void describe(TypeBuilder& t) { t.name("FakeSdkHost"); }
  AdsSdk& adsSdk() override { return sdk; }
  FakeSdk sdk;
};

class Handlers : public AdsTest {
 protected:
  // The base constructor has already built an engine, but a virtual call made there cannot reach
  // this class's registerExtra. Restarting here registers FakeSdkHost before the scene naming it
  // opens, and leaves out the house network.
  Handlers() {
    restart(std::nullopt);
    open(json::array({{{"name", "Sdk"}, {"components", json::array({{{"type", "FakeSdkHost"}}})}}}));
    sdk = &world().find("Sdk")->getComponent<FakeSdkHost>()->sdk;
  }
  void registerExtra(ComponentRegistry& r) override { r.add<FakeSdkHost>(); }
  // Points into the host component, so another restart would leave it dangling. It hides the
  // fixture's sdk(), which belongs to the house network.
  FakeSdk* sdk = nullptr;
};

// No frame runs between the steps, so the manager has to react inside the notification itself.
TEST_F(Handlers, AFailedInitialisationAsksAgainAndASuccessfulOneSetsEverythingUp) {
  ads().InitializeAdsSdk();
  EXPECT_EQ(sdk->initializations, 1);
  sdk->finishInitialization(false);
  EXPECT_EQ(logged("Ads SDK initialised: success false, error no network"), 1);
  EXPECT_EQ(logged("Ads SDK initialisation failed; initialising again"), 1);
  EXPECT_EQ(sdk->initializations, 2);
  sdk->finishInitialization(true);
  EXPECT_EQ(sdk->inter.loads, 1);
  EXPECT_EQ(sdk->reward.loads, 1);
  EXPECT_EQ(sdk->bannersMade, 1);
  // The last four lines fix the order of the set-up as well as its content; the rewarded load is
  // checked by its counter above.
  const auto& lines = engine().log().lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"Ads SDK initialised: success true, error none", "Loading Interstitial",
                                      "Initializing Interstitial", "Requesting Banner"}));
}

TEST_F(Handlers, EachEventLogsAndReloadsAsItsTableSays) {
  ads().InitializeAdsSdk();
  sdk->finishInitialization(true);
  using Pick = std::function<void(const AdEvents&)>;
  const Pick loaded = [](const AdEvents&e) { e.loaded(); }, opened = [](const AdEvents&e) { e.opened(); },
             closed = [](const AdEvents&e) { e.closed(); },
             loadFailed = [](const AdEvents&e) { e.loadFailed("no fill"); },
             openFailed = [](const AdEvents&e) { e.openFailed("no card"); };
  struct Row {
    const char* unit;
    Pick event;
    const char* line;
    int reloads;  // new loads of that unit (banners: new views)
  } rows[] = {
      {"interstitial", loaded, "Interstitial loaded", 0},
      {"interstitial", opened, "Interstitial opened", 0},
      {"interstitial", loadFailed, "Interstitial failed to load: no fill", 1},
      {"interstitial", openFailed, "Interstitial failed to open: no card", 1},
      {"interstitial", closed, "Interstitial closed", 1},
      {"rewarded", loaded, "Rewarded ad loaded", 0},
      {"rewarded", opened, "Rewarded ad opened", 0},
      {"rewarded", loadFailed, "Rewarded ad failed to load: no fill", 1},
      {"rewarded", openFailed, "Rewarded ad failed to open: no card", 1},
      {"rewarded", closed, "Rewarded ad closed", 1},
      {"banner", loaded, "Banner loaded", 0},
      {"banner", opened, "Banner opened", 0},
      {"banner", closed, "Banner closed", 0},
      {"banner", loadFailed, "Banner failed to load: no fill", 1},
      {"banner", openFailed, "Banner failed to open: no card", 1},
  };
  // The rows share one manager and one SDK, so counters keep growing and each row compares with
  // its own starting value.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const std::string unit = row.unit;
    const int before = unit == "interstitial" ? sdk->inter.loads
                       : unit == "rewarded"   ? sdk->reward.loads
                                              : sdk->bannersMade;
    // The newest banner is looked up for each row. A failed banner is replaced during its event,
    // so the reference must not be used after the fire; the counts below come from the SDK.
    FakeUnit& u = unit == "interstitial" ? sdk->inter : unit == "rewarded" ? sdk->reward : *sdk->banners.back();
    u.fire(row.event);
    // The event's line first, then what its reload writes.
    const auto& lines = engine().log().lines();
    const char* next = !row.reloads             ? nullptr
                       : unit == "interstitial" ? "Loading Interstitial"
                       : unit == "banner"       ? "Requesting Banner"
                                                : nullptr;
    // With a second line expected, the event's line is last but one: "Interstitial closed", then
    // "Loading Interstitial". Otherwise it is the very last.
    EXPECT_EQ(lines[lines.size() - (next ? 2 : 1)], row.line);
    if (next) {
      EXPECT_EQ(lines.back(), next);
    }
    // Holds only while every row has a line of its own; a repeated row would count 2.
    EXPECT_EQ(logged(row.line), 1);
    const int after = unit == "interstitial" ? sdk->inter.loads
                      : unit == "rewarded"   ? sdk->reward.loads
                                             : sdk->bannersMade;
    EXPECT_EQ(after - before, row.reloads);
    EXPECT_EQ(sdk->banners.size(), 1u) << "a replaced banner view is destroyed";
  }
  // A reward earned with no listener stored is dropped; with one it is handed over.
  sdk->reward.fire([](const AdEvents& e) { e.rewardEarned(); });
  // Must come before ShowRewardedAds, which stores a listener that later rewards would reach.
  EXPECT_EQ(logged("Rewarded ad earned its reward; no listener, dropped"), 1);
  ads().ShowRewardedAds(&demo());
  sdk->reward.fire([](const AdEvents& e) { e.rewardEarned(); });
  EXPECT_EQ(logged("Reward has been Given"), 1);
}

}  // namespace
}  // namespace wf::test
