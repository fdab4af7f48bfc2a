#pragma once
// The medals on the level list: each time the list is shown, every level button gets a
// star in its corner in the colour of the medal won there and, under its briefing, the
// medal and the best time. The badges are copied onto the buttons the first time the
// list is shown, so a menu that never opens the list carries none.
#include "engine/scene/object.hpp"

namespace wf {

class LevelMedals : public Component {
 public:
  /// Copied onto each level button: a `Star` image and a `Line` text.
  Ref<Object> badgeTemplate;

  static void describe(TypeBuilder& t);

  void onEnable() override;

  /// "GOLD  best 1:15.3", "best 2:01.0" without a medal, "" before a win.
  static std::string badgeText(int medal, int bestMs);
};

}  // namespace wf
