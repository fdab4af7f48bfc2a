#pragma once
// A pilot of our own that plays the battle as a player would, through the player's
// controls only: it holds the stick (the "Horizontal" and "Vertical" axes of the
// joystick scheme) and presses the battle screens' buttons (fire, boost, weapon, Next,
// Restart). It never moves the jet or touches hit points. It flies to the open
// checkpoint, engages the enemy it can reach soonest with the gun (leading its aim),
// switches to missiles when a seeker can lock, boosts to catch up, climbs away from the
// ground, turns into an enemy on its tail, and after each battle presses Next (won) or
// Restart (lost). `wingfire sim --autopilot` and the window's `--demo` attach it.
#include <string>
#include <vector>

#include "core/vec3.hpp"
#include "engine/scene/object.hpp"
#include "flight/battle_links.hpp"
#include "mission/autopilot_steering.hpp"

namespace wf {

class FlightSystem;
class GameManager;
class PlayerController;
class UIManager;
class WeaponController;
class World;

/// How one battle went for the autopilot.
struct AutopilotBattle {
  int level = 0;
  bool won = false;
  /// Game time from the battle's first frame to the last enemy's death (or the loss).
  double seconds = 0;
  int hitPoints = 0;
  int kills = 0;
  int missilesFired = 0;

  /// "Autopilot: level 3 won in 95.2 s, 80 hit points left, 6 kills, 4 missiles fired".
  std::string describe() const;
};

class Autopilot : public Component, public FlyingForThePlayer {
 public:
  /// Real seconds the completion or failure screen stays up before Next or Restart.
  float screenDwell = 2;
  /// Enemies nearer than this (with turning counted as distance) are engaged on the way;
  /// farther ones wait until the route is flown.
  float engageRange = 550;
  /// The gun fires within this distance when its rounds would pass within `hitWindow`.
  float gunRange = 600;
  float hitWindow = 5;
  /// Missiles are kept for targets farther than this.
  float missileMinRange = 140;
  /// Seconds between two missiles.
  float missileSpacing = 1.2f;
  /// Climb when the ground is nearer below than this, or ahead within these seconds.
  float minAltitude = 50;
  float pullUpTime = 2.5f;
  /// An enemy jet behind within this distance and pointing at the jet is on its tail.
  float tailRange = 320;

  static void describe(TypeBuilder& t);

  /// A new object kept across scene loads, carrying an autopilot.
  static Autopilot* attach(World& world);

  void update() override;

  /// Every battle that has ended so far (won: once the last enemy is down).
  const std::vector<AutopilotBattle>& battles() const { return battles_; }
  /// Missiles seen leaving the jet's seekers in this battle.
  int missilesFired() const { return missilesFired_; }
  /// Where it is pointing the jet now (a checkpoint, a target with its lead).
  Vec3 aimPoint() const { return aimPoint_; }

 private:
  struct Aim {
    Vec3 point;
    Object* target = nullptr;  // an enemy, or none (a checkpoint, the battle's centre)
    bool jet = false;          // the target flies (lead it, missiles may lock it)
    bool threat = false;       // the target is on the jet's tail
  };

  void TrackBattle(GameManager* battle, PlayerController* controls);
  void Record(bool won);
  /// Waits on the completion and failure screens, then presses Next or Restart; true
  /// while a screen other than the HUD is up.
  bool HandleScreens(UIManager& ui);
  void Fly(PlayerController& controls, UIManager* ui);
  Aim ChooseAim(const Object& jet);
  /// Where to point the gun so its rounds meet the target (its bending path foreseen).
  Vec3 Lead(const Object& jet, Object& target);
  Vec3 AvoidGround(const Object& jet, float speed, Vec3 direction);
  void UseWeapons(PlayerController& controls, UIManager* ui, const FlightSystem& flight, const Aim& aim);
  /// Presses the weapon button once unless `weapon` is up already; true when it is up.
  bool TakeUp(PlayerController& controls, UIManager* ui, const WeaponController& rack, int weapon);
  void CountMissiles(const WeaponController& rack);
  void Hold(PlayerController& controls, UIManager* ui, bool fire, bool boost);
  void LetGo();

  StickSteering steering_;
  Ref<GameManager> battle_;
  Ref<Object> target_;
  Ref<Object> jet_;
  Ref<Object> leadTarget_;
  Vec3 leadVelocity_, leadBend_;
  double leadSeen_ = 0;
  double battleStart_ = 0;
  double screenSince_ = -1;  // real time the screen froze the game
  double panelSince_ = -1;   // real time the screen came up
  double nextMissile_ = 0;
  double extendUntil_ = 0;
  bool recorded_ = false;
  bool firing_ = false;
  bool boosting_ = false;
  bool climbing_ = false;
  bool extending_ = false;
  int missilesFired_ = 0;
  std::vector<int> ammoSeen_;
  std::vector<AutopilotBattle> battles_;
  // For --watch: what it is doing now.
  int battlesWon_ = 0;
  int battlesLost_ = 0;
  Vec3 aimPoint_;
};

}  // namespace wf
