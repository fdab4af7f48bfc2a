#pragma once
// The hangar's flare count: on each displayed jet, beside its PlaneDetails; when the jet
// is shown it writes "FLARES n" (its battle template's Countermeasures) into the label.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class HangarFlares : public Component {
 public:
  Ref<Object> battleJet;
  Ref<Text> label;
  std::string prefix = "FLARES ";

  static void describe(TypeBuilder& t);

  void onEnable() override;
};

}  // namespace wf
