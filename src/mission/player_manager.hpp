#pragma once
// Marks an object as the player's jet and registers the jet's mounted cameras with the
// flight cameras when it starts. Kills are credited to the player when the killer
// carries this component, and the flight cameras find the jet by it.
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

}  // namespace wf
