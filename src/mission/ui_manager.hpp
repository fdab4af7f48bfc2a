#pragma once
// The battle screens. Only the failure sequence the player's death handler starts
// lives here so far.
#include "engine/data/type_builder.hpp"

namespace wf {

class UIManager : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("UIManager");
  }

  /// The level-failed sequence of the battle screens (started by the player's death).
  Sequence LevelFailedSequence();
};

}  // namespace wf
