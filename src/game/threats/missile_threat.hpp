#pragma once
// Marks a missile as a threat the player is warned of: while it is enabled it stands in
// its world's list, so the warnings find every missile in flight without a search. It
// keeps where it was launched from; what it homes on is its MoverMissile's target.
#include "core/vec3.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class MoverMissile;

class MissileThreat : public RenderListed<MissileThreat> {
 public:
  static void describe(TypeBuilder& t);

  void start() override;

  /// The object the missile homes on now, or null.
  Object* target() const;
  Vec3 launchPoint() const { return launchPoint_; }

 private:
  Vec3 launchPoint_;
};

}  // namespace wf
