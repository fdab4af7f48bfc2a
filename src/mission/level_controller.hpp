#pragma once
// The level script. Only the counter the enemy death handler lowers lives here so far.
#include "engine/scene/object.hpp"

namespace wf {

class LevelController : public Component {
 public:
  /// Wave jets created so far minus enemy deaths. Can go below 0.
  int spawnedEnemies = 0;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
