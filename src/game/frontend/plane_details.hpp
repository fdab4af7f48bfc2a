#pragma once
// One jet on display in the hangar: its price, its ownership as last read from the
// saved progress, and the four stat bar fills it puts up (with its price) each time it
// becomes the jet on display. With `battleJet` set, the fills are taken from that
// battle template's tuning each time (jet_stats.hpp), so the bars show how the jet
// really flies; without it they are the authored values.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class MainMenuManager;

class PlaneDetails : public Component {
 public:
  /// The jet's ownership value from the store (10 = owned); CheckPlanes refreshes it.
  int ownedState = 0;
  int price = 0;
  /// Fills of the speed, second, third and fourth bar, 0..1.
  float speed = 0;
  float stat2 = 0;
  float stat3 = 0;
  float stat4 = 0;
  Ref<MainMenuManager> mainMenuManager;
  /// The jet's template in the battle (the same index in the battle's jet list).
  Ref<Object> battleJet;
  /// Shown in the menu's jet name text.
  std::string displayName;

  static void describe(TypeBuilder& t);
  void onEnable() override;
};

}  // namespace wf
