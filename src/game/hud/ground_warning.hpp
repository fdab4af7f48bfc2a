#pragma once
// "PULL UP": a blinking warning while the jet would reach the ground or the sea within a
// few seconds on its present course. Drawing only; the flight is untouched.
#include <string>
#include <vector>

#include "core/color.hpp"
#include "engine/gui/skin.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class GroundWarning : public Component {
 public:
  /// Seconds ahead on the present velocity that count as close.
  float lookAhead = 4;
  /// Height of the sea's surface; flying below it counts as ground.
  float seaLevel = 0;
  /// Tags of what counts as ground along the way.
  std::vector<std::string> groundTags{"Scene", "Airport"};
  std::string text = "PULL UP";
  int fontSize = 30;
  Color color{1, 0.25f, 0.2f, 1};
  /// Blinks per second (0: steady).
  float blinkRate = 3;

  static void describe(TypeBuilder& t);

  void update() override;
  void onGui() override;
  bool warns() const { return warning; }

 private:
  bool warning = false;
  TagIdList groundTagIds_;
  GuiStyle style_;
};

}  // namespace wf
