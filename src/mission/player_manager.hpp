#pragma once
// Marks an object as the player's jet: a kill is credited to the player only when the
// killer carries this component.
#include "engine/data/type_builder.hpp"

namespace wf {

class PlayerManager : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("PlayerManager");
  }
};

}  // namespace wf
