#include "mission/autopilot.hpp"

#include <cmath>
#include <cstdio>

#include "combat/damage_manager.hpp"
#include "combat/game_tags.hpp"
#include "combat/mover_bullet.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "core/mathf.hpp"
#include "enemies/battle_center.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "flight/player_controller.hpp"
#include "mission/autopilot_flares.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/progress.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

std::string AutopilotBattle::describe() const {
  char line[160];
  std::snprintf(line, sizeof line, "Autopilot: level %d %s in %.1f s, %d hit points left, %d kills, %d missiles fired",
                level + 1, won ? "won" : "lost", seconds, hitPoints, kills, missilesFired);
  return line;
}

void Autopilot::describe(TypeBuilder& t) {
  t.name("Autopilot");
  t.stage(Stage::Observer);  // it watches the frame, then holds the stick for the next one
  t.field("screenDwell", &Autopilot::screenDwell);
  t.field("engageRange", &Autopilot::engageRange);
  t.field("gunRange", &Autopilot::gunRange);
  t.field("hitWindow", &Autopilot::hitWindow);
  t.field("missileMinRange", &Autopilot::missileMinRange);
  t.field("missileSpacing", &Autopilot::missileSpacing);
  t.field("minAltitude", &Autopilot::minAltitude);
  t.field("pullUpTime", &Autopilot::pullUpTime);
  t.field("tailRange", &Autopilot::tailRange);
  t.state("target", &Autopilot::target_);
  t.state("aimPoint", &Autopilot::aimPoint_);
  t.state("climbing", &Autopilot::climbing_);
  t.state("extending", &Autopilot::extending_);
  t.state("firing", &Autopilot::firing_);
  t.state("boosting", &Autopilot::boosting_);
  t.state("missilesFired", &Autopilot::missilesFired_);
  t.state("battlesWon", &Autopilot::battlesWon_);
  t.state("battlesLost", &Autopilot::battlesLost_);
}

Autopilot* Autopilot::attach(World& world) {
  Object* holder = world.createObject("Autopilot");
  world.dontDestroyOnLoad(holder);
  holder->addComponent<AutopilotFlares>();  // its answer to a missile warning
  return holder->addComponent<Autopilot>();
}

namespace {

const TagId kSceneTag = internTag("Scene");
const TagId kAirportTag = internTag("Airport");

// A checkpoint too near and well off the nose is flown past until the time is up or it
// lies far enough behind to come round onto it; a ground gun likewise, nearer than
// kGroundPassRange, until it is kGroundRunIn away (a dive run's length).
constexpr double kLongestExtension = 4;
// Real seconds from a battle screen showing to its freeze, at the slowest (half speed).
constexpr double kLongestScreenRun = 2;
constexpr float kGroundPassRange = 450;
constexpr float kGroundRunIn = 900;
constexpr double kLongestGroundExtension = 10;
// The farthest ahead a target's path is foreseen, seconds.
constexpr float kLongestLead = 1.5f;

bool shown(const Ref<Object>& o) {
  const Object* obj = o.get();
  return obj && obj->activeInHierarchy();
}

/// Distance along a ray to the ground (anything tagged "Scene" or "Airport"), looking
/// past jets, turrets and checkpoints on the way; `reach` + 1 when there is none.
float groundAlong(PhysicsWorld& physics, Vec3 from, Vec3 direction, float reach) {
  float travelled = 0;
  for (int hop = 0; hop < 4 && travelled < reach; ++hop) {
    auto hit = physics.raycast(from, direction, reach - travelled, kDefaultRaycastLayers, false);
    if (!hit || !hit->object) break;
    if (hit->object->compareTag(kSceneTag) || hit->object->compareTag(kAirportTag)) return travelled + hit->distance;
    const float past = hit->distance + 0.5f;
    travelled += past;
    from = from + direction * past;
  }
  return reach + 1;
}

/// A level direction along the nose, tilted up by `steepness` (1: 45 degrees).
Vec3 climbAlong(Vec3 forward, float steepness) {
  Vec3 flat{forward.x, 0, forward.z};
  if (flat.sqrLength() < 1e-6f) flat = Vec3::forward();
  return (flat.normalized() + Vec3::up() * steepness).normalized();
}

int indexOf(const WeaponController& rack, bool seeker) {
  for (size_t i = 0; i < rack.launchers.size(); ++i)
    if (const WeaponLauncher* l = rack.launchers[i].get(); l && l->seeker == seeker) return static_cast<int>(i);
  return -1;
}

float roundSpeedOf(const WeaponLauncher* gun) {
  const Object* round = gun ? gun->projectileTemplate.get() : nullptr;
  const MoverBullet* mover = round ? round->getComponent<MoverBullet>() : nullptr;
  return mover && mover->speed > 1 ? mover->speed : 400.0f;
}

/// When a round fired now at `speed` meets a target at `offset` moving at `velocity`
/// (the time to the target's present place when it outruns the rounds).
float interceptTime(Vec3 offset, Vec3 velocity, float speed) {
  const float a = dot(velocity, velocity) - speed * speed;
  const float b = 2 * dot(offset, velocity);
  const float c = dot(offset, offset);
  const float plain = std::sqrt(c) / speed;
  if (std::fabs(a) < 1e-6f) return b < 0 ? -c / b : plain;
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return plain;
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
  const float t = t1 > 0 && (t2 <= 0 || t1 < t2) ? t1 : t2;
  return t > 0 ? t : plain;
}

Vec3 velocityOf(const Object& o) {
  const Rigidbody* body = o.getComponent<Rigidbody>();
  return body ? body->velocity() : Vec3::zero();
}

}  // namespace

// ---- the battle as a whole --------------------------------------------------------------

void Autopilot::update() {
  auto* battle = world().findObjectOfType<GameManager>();
  auto* ui = world().findObjectOfType<UIManager>();
  auto* controls = world().findObjectOfType<PlayerController>();
  TrackBattle(battle, controls);
  if (ui && HandleScreens(*ui)) {
    LetGo();
    return;
  }
  if (!controls || !controls->controlsEnabled || engine().time().deltaTime() <= 0) {
    if (!controls) LetGo();
    return;
  }
  Fly(*controls, ui);
}

void Autopilot::TrackBattle(GameManager* battle, PlayerController* controls) {
  const double now = engine().time().now();
  if (battle != battle_.get()) {
    // A new battle (a scene load ends the old one): its own books from here.
    battle_ = Ref<GameManager>(battle);
    battleStart_ = now;
    recorded_ = false;
    missilesFired_ = 0;
    ammoSeen_.clear();
    target_.reset();
    firing_ = boosting_ = climbing_ = extending_ = false;
    screenSince_ = panelSince_ = -1;
    if (battle) engine().log().notice("Autopilot: level " + std::to_string(battle->currentLevel + 1) + " started");
  }
  if (controls) jet_ = Ref<Object>(&controls->object());
  if (battle && !recorded_ && battle->enemiesLeft <= 0) Record(true);
}

void Autopilot::Record(bool won) {
  const GameManager* battle = battle_.get();
  AutopilotBattle b;
  b.level = battle ? battle->currentLevel : 0;
  b.won = won;
  b.seconds = engine().time().now() - battleStart_;
  const Object* jet = jet_.get();
  const DamageManager* hp = jet ? jet->getComponent<DamageManager>() : nullptr;
  b.hitPoints = won && hp ? hp->hitPoints : 0;
  b.kills = battle ? battle->enemiesDestroyed : 0;
  b.missilesFired = missilesFired_;
  battles_.push_back(b);
  (won ? battlesWon_ : battlesLost_) += 1;
  recorded_ = true;
  engine().log().notice(b.describe());
}

bool Autopilot::HandleScreens(UIManager& ui) {
  const bool complete = shown(ui.levelCompletePanel), failed = shown(ui.levelFailedPanel);
  if (!complete && !failed) {
    screenSince_ = panelSince_ = -1;
    // Someone else paused the game: it stays theirs until they resume.
    return shown(ui.pausePanel);
  }
  if (failed && !recorded_) Record(false);
  // The screen's sequence ends in the freeze; the buttons wait for it. A kill's slow
  // motion that ends after the freeze sets the time running again (the last write wins),
  // so a screen up this long without one is pressed all the same.
  const double now = engine().time().realTime();
  if (panelSince_ < 0) panelSince_ = now;
  if (engine().time().timeScale() <= 0 && screenSince_ < 0) screenSince_ = now;
  const bool settled =
      screenSince_ >= 0 ? now - screenSince_ >= screenDwell : now - panelSince_ >= screenDwell + kLongestScreenRun;
  if (!settled) return true;
  screenSince_ = panelSince_ = -1;
  if (complete)
    ui.NextLevel();
  else
    ui.Restart();
  return true;
}

// ---- flying -----------------------------------------------------------------------------

void Autopilot::Fly(PlayerController& controls, UIManager* ui) {
  auto* flight = controls.getComponent<FlightSystem>();
  if (!flight) return;
  // The stick is the joystick scheme's, picked as a player picks it on the pause screen.
  if (!controls.joystickControl) {
    if (ui)
      ui->JoystickControl();
    else
      controls.joystickControl = true;
  }
  const Object& jet = controls.object();
  const Vec3 velocity = velocityOf(jet);
  const float speed = std::max(velocity.length(), flight->baseSpeed);
  Aim aim = ChooseAim(jet);
  aimPoint_ = aim.point;
  target_ = aim.target ? aim.target->ref() : Ref<Object>();

  Vec3 to = aim.point - jet.position();
  const Time& time = engine().time();
  const float step = time.fixedDeltaTime();
  const float turnRadius = speed / std::max(flight->inputLimit.y * flight->pitchRate / step * kDegToRad, 0.1f);
  // Too close and too far off the nose to turn onto (a checkpoint passed by, a ground gun
  // overflown): fly on straight and level, then come round again. A ground gun needs the
  // room for a shallow dive, so the jet flies farther out. Enemy jets are not flown away
  // from: they would follow and shoot.
  const float offNose = angleBetween(jet.forward(), to);
  const bool groundGun = aim.target && !aim.jet;
  const float closeIn = groundGun ? kGroundPassRange : 2.2f * turnRadius;
  const float openedOut = groundGun ? kGroundRunIn : 3.2f * turnRadius;
  const double now = time.now();
  if ((!aim.target || groundGun) && !extending_ && to.length() < closeIn && offNose > 60) {
    extending_ = true;
    extendUntil_ = now + (groundGun ? kLongestGroundExtension : kLongestExtension);
  }
  if (extending_ && (aim.threat || to.length() > openedOut || now > extendUntil_)) extending_ = false;
  if (extending_) to = climbAlong(jet.forward(), 0);

  const Vec3 direction = AvoidGround(jet, speed, to);
  // On a target: the way the line to it turns, and no wing levelling near the gun range.
  Vec3 turning;
  const float range = to.length();
  if (aim.target && range > 1 && direction == to) {
    const Vec3 line = to / range;
    const Vec3 closing = velocityOf(*aim.target) - velocity;
    turning = (closing - line * dot(line, closing)) / range;
  }
  const bool gunRun = aim.target && range < gunRange * 1.5f;
  Vec2 stick = steering_.toward(*flight, direction, controls.sensitivity, step, !gunRun, turning);
  if (engine().prefs().getInt(progress::kControlsInvert, 0) == progress::kInverted) stick.y = -stick.y;
  Input& in = engine().input();
  in.setAxis("Horizontal", stick.x);
  in.setAxis("Vertical", stick.y);

  UseWeapons(controls, ui, *flight, aim);
  const bool catchUp = !climbing_ && to.length() > 350 && dot(jet.forward(), to.normalized()) > 0.85f;
  Hold(controls, ui, firing_, aim.threat || catchUp);
}

Autopilot::Aim Autopilot::ChooseAim(const Object& jet) {
  const Vec3 self = jet.position(), nose = jet.forward();
  Aim aim;
  Object* threat = nullptr;
  float threatDistance = tailRange;
  Object* best = nullptr;
  float bestCost = 1e30f;
  world().forEachWithTag(kEnemyTag, [&](Object& enemy) {
    if (enemy.destroyPending()) return;
    const Vec3 to = enemy.position() - self;
    const float d = to.length();
    const bool flies = enemy.getComponent<FlightSystem>() != nullptr;
    const Vec3 toward = d > 0 ? to / d : nose;
    // On the tail: behind, near, and pointing this way.
    if (flies && d < threatDistance && dot(toward, nose) < 0 && dot(enemy.forward(), -toward) > 0.8f) {
      threatDistance = d;
      threat = &enemy;
    }
    // What it takes to reach it: the way there and the turn onto it; ground guns last.
    const float cost = d + (1 - dot(toward, nose)) * 250 + (flies ? 0 : 150);
    if (cost < bestCost) {
      bestCost = cost;
      best = &enemy;
    }
  });

  Object* checkpoint = nullptr;
  if (auto* level = world().findObjectOfType<LevelController>(); level && level->opened() > 0)
    if (Object* cp = level->checkpoints[static_cast<size_t>(level->opened() - 1)].get(); cp && cp->activeInHierarchy())
      checkpoint = cp;

  // The enemy engaged stays engaged until it is down; one on the tail comes first (turning
  // into it is the break), and the route waits while an enemy is near.
  Object* kept = target_.get();
  if (kept && kept->destroyPending()) kept = nullptr;
  if (kept && checkpoint && distance(kept->position(), self) > engageRange * 1.5f) kept = nullptr;
  if (threat && (!kept || kept == threat || threatDistance + 50 < distance(kept->position(), self))) {
    aim.target = threat;
    aim.threat = true;
  } else if (kept) {
    aim.target = kept;
  } else if (best && (bestCost < engageRange || !checkpoint)) {
    aim.target = best;
  } else if (checkpoint) {
    aim.point = checkpoint->position();
    return aim;
  } else {
    // Nothing to fly at: hold over the battle's centre.
    const BattleCenter* centre = world().findObjectOfType<BattleCenter>();
    aim.point = centre ? centre->object().position() : Vec3{0, 250, 0};
    return aim;
  }
  Object& target = *aim.target;
  aim.jet = target.getComponent<FlightSystem>() != nullptr;
  aim.point = target.position();
  if (aim.jet) {
    aim.point = Lead(jet, target);
  } else {
    aim.point = aim.point + Vec3{0, 1.5f, 0};
  }
  return aim;
}

Vec3 Autopilot::Lead(const Object& jet, Object& target) {
  // How its flight bends: the change of its velocity, smoothed over a few frames.
  const Vec3 v = velocityOf(target);
  const double now = engine().time().now();
  if (leadTarget_.get() != &target) {
    leadTarget_ = target.ref();
    leadBend_ = Vec3::zero();
  } else if (now > leadSeen_) {
    const Vec3 bend = (v - leadVelocity_) / static_cast<float>(now - leadSeen_);
    leadBend_ = lerp(leadBend_, bend, 0.3f);
  }
  leadVelocity_ = v;
  leadSeen_ = now;

  float roundSpeed = 400;
  if (const FlightSystem* own = jet.getComponent<FlightSystem>())
    if (const WeaponController* rack = own->weaponController.get()) {
      const int gun = indexOf(*rack, false);
      if (gun >= 0) roundSpeed = roundSpeedOf(rack->launchers[static_cast<size_t>(gun)].get());
    }
  // Where it will be when a round fired now reaches it, along its bending path.
  const Vec3 self = jet.position(), p = target.position();
  float t = interceptTime(p - self, v, roundSpeed);
  Vec3 ahead = p + v * t;
  for (int i = 0; i < 3; ++i) {
    t = std::min(distance(ahead, self) / roundSpeed, kLongestLead);
    ahead = p + v * t + leadBend_ * (0.5f * t * t);
  }
  return ahead;
}

Vec3 Autopilot::AvoidGround(const Object& jet, float speed, Vec3 direction) {
  PhysicsWorld& physics = physicsOf(*this);
  const Vec3 p = jet.position(), nose = jet.forward();
  const Vec3 velocity = velocityOf(jet);
  const Vec3 heading = velocity.sqrLength() > 1 ? velocity.normalized() : nose;
  const float reach = speed * pullUpTime;
  const float below = groundAlong(physics, p, Vec3::down(), minAltitude * 4);
  const float ahead = groundAlong(physics, p, heading, reach * 1.6f);
  const float wanted = groundAlong(physics, p, direction.normalized(), reach);
  const bool danger = below < minAltitude || ahead < reach;
  // Once climbing, keep at it until the ground is well clear.
  if (danger) climbing_ = true;
  if (climbing_ && below > minAltitude * 1.5f && ahead > reach * 1.5f) climbing_ = false;
  if (climbing_) return climbAlong(nose, below < minAltitude * 0.5f || ahead < reach * 0.5f ? 3.0f : 1.0f);
  // A way that runs into a hill soon is raised to pass over it.
  if (wanted < reach) return climbAlong(direction, 0.6f);
  return direction;
}

// ---- weapons, boost ---------------------------------------------------------------------

void Autopilot::UseWeapons(PlayerController& controls, UIManager* ui, const FlightSystem& flight, const Aim& aim) {
  WeaponController* rack = flight.weaponController.get();
  firing_ = false;
  if (!rack) return;
  CountMissiles(*rack);
  const int gun = indexOf(*rack, false), pod = indexOf(*rack, true);
  WeaponLauncher* missiles = pod >= 0 ? rack->launchers[static_cast<size_t>(pod)].get() : nullptr;
  if (!aim.target) {
    // Between fights an empty pod is put up: it reloads only while it is the weapon.
    const bool reload = missiles && (missiles->ammo <= 0 || missiles->reloading);
    const int wanted = reload ? pod : gun;
    if (wanted >= 0) TakeUp(controls, ui, *rack, wanted);
    return;
  }
  if (gun < 0) return;
  const Object& jet = flight.object();
  const Vec3 to = aim.target->position() - jet.position();
  const float d = to.length();
  const double now = engine().time().now();

  int wanted = gun;
  if (missiles && aim.jet && !missiles->reloading && missiles->ammo > 0 && now >= nextMissile_ && d > missileMinRange &&
      d < missiles->lockRange * 0.95f && dot(to.normalized(), jet.forward()) > missiles->aimCone + 0.02f)
    wanted = pod;
  if (!TakeUp(controls, ui, *rack, wanted)) return;
  if (wanted == pod) {
    // Fire when the seeker holds its lock; a missile a press.
    const Object* locked = missiles->lockedTargetRef().get();
    firing_ = locked && locked == aim.target && !controls.isFiring();
    return;
  }
  const Vec3 lead = aim.point - jet.position();
  const float miss = lead.length() * std::sin(angleBetween(jet.forward(), lead) * kDegToRad);
  firing_ = d < gunRange && dot(lead, jet.forward()) > 0 && miss < hitWindow;
}

bool Autopilot::TakeUp(PlayerController& controls, UIManager* ui, const WeaponController& rack, int weapon) {
  if (rack.currentWeapon == weapon) return true;
  // One press a frame, with the trigger let go, until the weapon is up.
  Hold(controls, ui, false, boosting_);
  if (ui)
    ui->WeaponChange();
  else
    controls.ChangeWeapons();
  return false;
}

void Autopilot::CountMissiles(const WeaponController& rack) {
  ammoSeen_.resize(rack.launchers.size(), -1);
  for (size_t i = 0; i < rack.launchers.size(); ++i) {
    const WeaponLauncher* l = rack.launchers[i].get();
    if (!l || !l->seeker) continue;
    if (ammoSeen_[i] > l->ammo) {
      missilesFired_ += ammoSeen_[i] - l->ammo;
      nextMissile_ = engine().time().now() + missileSpacing;
    }
    ammoSeen_[i] = l->ammo;
  }
}

void Autopilot::Hold(PlayerController& controls, UIManager* ui, bool fire, bool boost) {
  if (fire != controls.isFiring()) {
    if (ui)
      fire ? ui->StartShooting() : ui->EndShooting();
    else
      fire ? controls.StartShoot() : controls.EndShoot();
  }
  if (boost != controls.isBoosting()) {
    if (ui)
      boost ? ui->IncreaseSpeed() : ui->NormalSpeed();
    else
      boost ? controls.IncreaseSpeed() : controls.NormalSpeed();
  }
  boosting_ = boost;
}

void Autopilot::LetGo() {
  Input& in = engine().input();
  in.setAxis("Horizontal", 0);
  in.setAxis("Vertical", 0);
  if (PlayerController* controls = world().findObjectOfType<PlayerController>()) {
    if (controls->isFiring()) controls->EndShoot();
    if (controls->isBoosting()) controls->NormalSpeed();
  }
  firing_ = boosting_ = false;
}

}  // namespace wf
