#pragma once
// The level script. Only the counter the enemy death handler lowers lives here so far.
#include "engine/data/type_builder.hpp"

namespace wf {

class LevelController : public Component {
 public:
  /// Wave jets created so far minus enemy deaths. Can go below 0.
  int spawnedEnemies = 0;

  template <class B>
  static void describe(B& t) {
    t.name("LevelController");
    t.state("spawnedEnemies", &LevelController::spawnedEnemies);
  }
};

}  // namespace wf
