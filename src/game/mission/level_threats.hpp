#pragma once
// What the difficulty adds to a level (docs/difficulty.md): from the preset's
// missileThreatsFrom level on, the level's waves may draw the missile jet, and a
// missile site stands on the ground at the level's authored place, counted in the
// level's total, and the HUD gains its FLARE button. On the battle's object after GameManager, which has chosen the level
// and set the counters by the time this is created. At Normal it adds nothing.
#include <vector>

#include "core/vec3.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class LevelThreats : public Component {
 public:
  /// Joins the level's wave templates.
  Ref<Object> missileJet;
  /// Placed once on the ground under the level's `sitePlaces` entry (x and z; the first
  /// level is entry 0; an entry whose y is below 0, or none, places no site).
  Ref<Object> missileSite;
  std::vector<Vec3> sitePlaces;
  /// The FLARE button, copied into `hud` when the level holds missiles.
  Ref<Object> flareButton;
  Ref<Object> hud;

  static void describe(TypeBuilder& t);

  void onCreate() override;

  int sitesPlaced() const { return sites; }

 private:
  int sites = 0;
};

}  // namespace wf
