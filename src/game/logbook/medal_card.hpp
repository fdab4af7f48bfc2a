#pragma once
// The medal card beside the level-complete box: the medal won (or none), the time of the
// win and the best time, the hit points and accuracy it was won with, and what the next
// medal up would take.
#include <string>

#include "core/color.hpp"
#include "engine/scene/object.hpp"
#include "logbook/medals.hpp"

namespace wf {

class Image;
class Text;

class MedalCard : public Component {
 public:
  Ref<Image> medalIcon;
  Ref<Text> medalText;
  Ref<Text> timeText;
  Ref<Text> figuresText;
  Ref<Text> nextText;

  static void describe(TypeBuilder& t);

  void Show(Medal medal, const WinResult& win, double bestSeconds, bool newBest, const std::string& next);
};

/// The colour a medal is shown in (grey for none).
Color medalColor(Medal m);

}  // namespace wf
