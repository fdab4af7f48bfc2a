#pragma once
// The button of a rewarded offer (Revive, Double coins) tells the player when there is
// no video to watch: while the advertising manager has no rewarded advertisement loaded
// (or there is no manager), its label reads `unavailableText` and the button is dimmed;
// once one is loaded it reads and looks as the data made it. The button's own action is
// left alone, so a press still makes the screen's request, which then does nothing.
#include <string>

#include "core/color.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/ui_types.hpp"

namespace wf {

class Text;

class RewardOffer : public Component {
 public:
  Ref<Text> label;  // left out: the first Text among its children
  std::string unavailableText = "No video right now";
  /// How much of its colour a dimmed button keeps.
  float dimming = 0.45f;

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void update() override;
  /// What the offer shows now.
  bool available() const { return shown == 1; }

 private:
  void show(bool ready);
  std::string readyText;
  Color labelColor;
  ColorBlock colors;
  int shown = -1;  // 1 ready, 0 no video, -1 not shown yet
};

}  // namespace wf
