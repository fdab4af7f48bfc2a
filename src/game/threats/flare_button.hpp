#pragma once
// The HUD's FLARE button: a press releases the player's flares (the jet's
// Countermeasures, found by its "Player" tag), and its label shows how many are left
// ("FLARES 4", "WAIT" during the cooldown).
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class FlareButton : public Component {
 public:
  Ref<Text> label;
  std::string prefix = "FLARES ";

  static void describe(TypeBuilder& t);

  void update() override;
  /// The button's on-click.
  void Release();

 private:
  std::string shown;
};

}  // namespace wf
