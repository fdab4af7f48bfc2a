#pragma once
// The player's jet and its revival. PlayerManager marks an object as the player's jet
// (kills are credited to the player when the killer carries it; the chase camera
// follows the object carrying it) and hands the jet's mounted cameras to the flight
// cameras when it starts. PlayerRevivalManager sits on the battle's inactive revival
// point: each activation copies the selected jet there and hands it to the chase camera
// and the battle screens.
#include "engine/scene/object.hpp"
#include "flight/battle_links.hpp"

namespace wf {

class Indicator;
class PlayerController;

class PlayerManager : public Component, public PlayerJet {
 public:
  static void describe(TypeBuilder& t);
  void onCreate() override;
  void start() override;

  Ref<PlayerController> controller;
  Ref<Indicator> indicator;
};

class PlayerRevivalManager : public Component {
 public:
  static void describe(TypeBuilder& t);
  void onEnable() override;
};

}  // namespace wf
