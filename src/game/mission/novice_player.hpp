#pragma once
// A newcomer at the keyboard, for measuring whether a person can fly a level. It rides
// along with the autopilot, which still decides what to do (where to fly, whom to fight)
// and presses the battle screens' buttons (fire, boost, weapon, Next, Restart: what the
// keys bound to them press in a battle). The stick the autopilot would hold is taken
// back before the jet reads it and flown instead through the four steering keys
// ("SteerLeft" .. "NoseUp"), each only down or up, never in between: a key goes down
// while the stick meant leans past `pressThreshold` that way. The novice sees it all
// `reactionSeconds` late, its aim wanders by up to `aimNoise` of full stick (drifting
// to a new offset every `noiseSeconds`), and no key goes down or up faster than
// `shortestPress`. What the keys then do is the player's keyboard flying setting's.
// `wingfire sim --novice` and the window's `--demo --novice` attach it.
#include <array>
#include <deque>

#include "core/random.hpp"
#include "core/vec2.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Autopilot;

class NovicePlayer : public Component {
 public:
  float reactionSeconds = 0.3f;
  float aimNoise = 0.2f;
  float noiseSeconds = 0.7f;
  float pressThreshold = 0.25f;
  float shortestPress = 0.08f;

  /// The steering keys a novice holds: right, left, nose down, nose up.
  using Keys = std::array<bool, 4>;
  /// The keys for a stick (x "Horizontal", y "Vertical"): down while it leans past the
  /// threshold.
  static Keys keysFor(Vec2 stick, float threshold);

  static void describe(TypeBuilder& t);
  /// Rides along with `pilot`, on its object (after it, so it takes its stick each frame).
  static NovicePlayer* attach(Autopilot& pilot);

  void start() override;
  void update() override;

  /// Key presses so far.
  int presses() const { return presses_; }

 private:
  struct Seen {
    double at;
    Vec2 stick;
  };
  std::deque<Seen> seen_;
  Random random_;
  Vec2 noise_, noiseTarget_;
  double nextNoise_ = 0;
  Keys held_{};
  std::array<double, 4> changed_{-1, -1, -1, -1};
  int presses_ = 0;
};

}  // namespace wf
