#include "engine/input/device_motion.hpp"

namespace wf {

Vec3 screenAcceleration(Vec3 g, int orientationDegrees, bool pullSign) {
  // The phone turned θ counter-clockwise shows its picture turned θ clockwise against its
  // own axes: the screen's right is the device's axis at -θ, right = (cos θ, -sin θ),
  // up = (sin θ, cos θ). Quarter turns only (the nearest one).
  const int turns = (((orientationDegrees + 45) % 360) + 360) % 360 / 90;
  Vec3 s;
  switch (turns) {
    case 1:
      s = {-g.y, g.x, g.z};
      break;
    case 2:
      s = {-g.x, -g.y, g.z};
      break;
    case 3:
      s = {g.y, -g.x, g.z};
      break;
    default:
      s = g;
      break;
  }
  return (pullSign ? s : -s) / kStandardGravity;
}

}  // namespace wf
