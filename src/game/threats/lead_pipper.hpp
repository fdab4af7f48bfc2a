#pragma once
// The gun's lead cue: while the current weapon fires rounds (no seeker), a small pipper
// where a round fired now would meet the marked target if it keeps its velocity. The
// marked target is the one of the rack's target tags nearest the nose within `cone` and
// the gun's range (the round's speed times its lifetime). Round speed comes from the
// gun's projectile (MoverBullet.speed), the target's velocity from its body.
#include <optional>

#include "core/color.hpp"
#include "core/vec3.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Camera;
struct Texture;

class LeadPipper : public Component {
 public:
  Texture* pipper = nullptr;
  Color color{0.55f, 1, 0.55f, 0.95f};
  /// Cosine limit between the nose and the direction to a target worth leading.
  float cone = 0.9f;
  Ref<Camera> viewCamera;

  static void describe(TypeBuilder& t);

  void lateUpdate() override;
  void onGui() override;

  /// Where a round of `speed` fired from `from` meets a target at `at` moving at `v`
  /// (the shooter's own motion left out: rounds fly at their own speed); none when it
  /// can never catch it.
  static std::optional<Vec3> InterceptPoint(Vec3 from, Vec3 at, Vec3 v, float speed);

  bool showing() const { return shown; }
  Vec3 leadPoint() const { return lead; }

 private:
  bool shown = false;
  Vec3 lead;
  Ref<Object> marked;
};

}  // namespace wf
