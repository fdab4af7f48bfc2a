#pragma once
// Marks the centre of the battle area. Every pilot keeps a leash to it, and while
// `useAltitudeFloor` is on no pilot's steering point stays below the centre's height.
// It has no behaviour of its own.
#include "engine/scene/object.hpp"

namespace wf {

class BattleCenter : public Component {
 public:
  bool useAltitudeFloor = true;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
